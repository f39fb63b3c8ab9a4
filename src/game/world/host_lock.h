#pragma once

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

/// Keeps the host thread and the main thread out of each other's way.
///
/// Its holder may take it again. The host thread's wait can be called off, so that thread can be stopped and joined by
/// one that holds the lock. A waiting thread gets the lock before the one that has just released it can take it back.
class HostLock {
public:
    void lock() { LockUnlessStopped({}); }
    void unlock();

    /// False, without the lock, when a stop was requested first.
    bool LockUnlessStopped(const std::stop_token& stop);

private:
    std::mutex mutex_;
    std::condition_variable_any released_;
    std::thread::id holder_;
    std::thread::id lastHolder_;
    int depth_ = 0;
    int waiting_ = 0;
};
