#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "game/messages/client_game_parser.h"

/// The messages of one member that wait for the host's stamp, in transactions, each closed by a transaction end.
///
/// A transaction that breaks a limit is discarded whole, and the member goes on with its next.
class MemberQueue {
public:
    using Message = std::unique_ptr<client_game_parser>;

    static constexpr std::size_t kCapacity = 1000;

    /// Not counting the transaction end.
    static constexpr std::size_t kMaxTransactionLength = 14;

    /// Stores a copy.
    void Push(const client_game_parser& message);

    /// The oldest transaction, its end included; empty while none is complete.
    std::vector<Message> TakeTransaction();

    bool HasJoinRequest() const;

    /// The name in the member's join request, once a transaction end has followed it.
    std::optional<MemberName> FindJoinRequest() const;

    /// Keeps only the first join request and the transaction ends behind it.
    void PurgeBeforeJoin();

    /// While a member is locked, none of its messages are executed.
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }

private:
    /// Messages behind the last transaction end.
    std::size_t OpenLength() const;

    std::deque<Message> messages_;
    bool discarding_ = false;  ///< Up to and including the next transaction end.
    bool locked_ = false;
};
