#include "game/world/host_lock.h"

bool HostLock::LockUnlessStopped(const std::stop_token& stop) {
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock hold(mutex_);
    if (holder_ != self) {
        ++waiting_;
        const bool ourTurn =
            released_.wait(hold, stop, [&] { return depth_ == 0 && (lastHolder_ != self || waiting_ == 1); });
        --waiting_;
        if (!ourTurn) {
            released_.notify_all();
            return false;
        }
        holder_ = lastHolder_ = self;
    }
    ++depth_;
    return true;
}

void HostLock::unlock() {
    const std::scoped_lock hold(mutex_);
    if (--depth_ > 0) return;
    holder_ = {};
    released_.notify_all();
}
