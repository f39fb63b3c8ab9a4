#pragma once

#include <deque>
#include <map>
#include <memory>

#include "game/messages/client_game_parser.h"

/// The game messages that a client has received and not yet executed.
///
/// Unstamped ones leave in the order of their arrival. Stamped ones leave by stamp, and by arrival among equals: the
/// same order for every player.
class ReceiveQueue {
public:
    using Message = std::unique_ptr<client_game_parser>;

    static constexpr std::size_t kCapacity = 5000;

    /// Keeps a copy; false when the queue is full.
    bool Push(const client_game_parser& message);
    void Clear();

    std::size_t Count() const { return unstamped_.size() + stamped_.size(); }
    std::size_t CountUnstamped() const { return unstamped_.size(); }
    std::size_t CountStampedBefore(double time) const;

    // Null when there is none.
    Message TakeUnstamped();
    Message TakeStampedBefore(double time);

private:
    std::deque<Message> unstamped_;
    std::multimap<double, Message> stamped_;
};
