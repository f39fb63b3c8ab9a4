#include "netengine/os/mutex.h"

#include <utility>

namespace orv {
namespace {

const std::thread::id kNobody;

}  // namespace

int mutex_init(mutex* lock, int* error) {
    if (lock == nullptr) return report(kErrorInvalid, error);
    const std::lock_guard guard(lock->guard);
    lock->owner = kNobody;
    return report(0, error);
}

int mutex_destroy(mutex* lock, int* error) {
    if (lock == nullptr) return report(kErrorInvalid, error);
    const std::lock_guard guard(lock->guard);
    const bool held = std::exchange(lock->owner, kNobody) != kNobody;
    return report(held ? kErrorBusy : 0, error);
}

int mutex_lock(mutex* lock, int* error) {
    if (lock == nullptr) return report(kErrorInvalid, error);
    std::unique_lock guard(lock->guard);
    if (lock->owner == std::this_thread::get_id()) return report(kErrorDeadlock, error);
    lock->released.wait(guard, [lock] { return lock->owner == kNobody; });
    lock->owner = std::this_thread::get_id();
    return report(0, error);
}

int mutex_unlock(mutex* lock, int* error) {
    if (lock == nullptr) return report(kErrorInvalid, error);
    const std::lock_guard guard(lock->guard);
    if (lock->owner != std::this_thread::get_id()) return report(kErrorNotPermitted, error);
    lock->owner = kNobody;
    lock->released.notify_one();
    return report(0, error);
}

}  // namespace orv
