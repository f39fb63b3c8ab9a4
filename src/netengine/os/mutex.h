#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "netengine/os/error.h"

namespace orv {

/// A lock that knows its owner, so that misuse is an error number rather than a hang.
struct mutex {
    std::mutex guard;
    std::condition_variable released;
    std::thread::id owner;
};

int mutex_init(mutex* lock, int* error = nullptr);

/// Reports `kErrorBusy` for a lock that is still held, and ends the hold all the same.
int mutex_destroy(mutex* lock, int* error = nullptr);

/// Never nests: the owner gets `kErrorDeadlock` and keeps its one hold.
int mutex_lock(mutex* lock, int* error = nullptr);

/// Anyone but the owner gets `kErrorNotPermitted`.
int mutex_unlock(mutex* lock, int* error = nullptr);

/// Holds a mutex for the length of a scope.
class scoped_lock {
public:
    explicit scoped_lock(mutex& lock) : lock_(lock), taken_(mutex_lock(&lock) == 0) {}
    ~scoped_lock() {
        if (taken_) mutex_unlock(&lock_);
    }
    scoped_lock(const scoped_lock&) = delete;
    scoped_lock& operator=(const scoped_lock&) = delete;

private:
    mutex& lock_;
    bool taken_;
};

}  // namespace orv
