#include "game/world/receive_queue.h"

#include <cmath>

bool ReceiveQueue::Push(const client_game_parser& message) {
    if (Count() >= kCapacity) return false;
    const double stamp = message.header().stamp;
    if (stamp == kUnstamped) {
        unstamped_.push_back(message.clone());
    } else if (!std::isnan(stamp)) {  // It would never be due, and has no place in the order.
        stamped_.emplace(stamp, message.clone());
    }
    return true;
}

void ReceiveQueue::Clear() {
    unstamped_.clear();
    stamped_.clear();
}

std::size_t ReceiveQueue::CountStampedBefore(double time) const {
    return static_cast<std::size_t>(std::distance(stamped_.begin(), stamped_.lower_bound(time)));
}

ReceiveQueue::Message ReceiveQueue::TakeUnstamped() {
    if (unstamped_.empty()) return nullptr;
    Message first = std::move(unstamped_.front());
    unstamped_.pop_front();
    return first;
}

ReceiveQueue::Message ReceiveQueue::TakeStampedBefore(double time) {
    if (stamped_.empty() || stamped_.begin()->first >= time) return nullptr;
    return std::move(stamped_.extract(stamped_.begin()).mapped());
}
