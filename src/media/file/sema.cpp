#include "media/file/sema.h"

ASema::Guard ASema::Create() {
    const std::lock_guard lock(mutex_);
    ++incarnation_;
    state_ = State::Held;
    changed_.notify_all();
    return Guard(*this);
}

void ASema::Destroy() {
    const std::lock_guard lock(mutex_);
    ++incarnation_;
    state_ = State::Missing;
    changed_.notify_all();
}

ASema::Guard ASema::Wait() {
    std::unique_lock lock(mutex_);
    const std::uint64_t awaited = incarnation_;
    changed_.wait(lock, [&] { return state_ != State::Held || incarnation_ != awaited; });
    if (incarnation_ != awaited) return {};
    return TakeIfFree();
}

ASema::Guard ASema::TryWait() {
    const std::lock_guard lock(mutex_);
    return TakeIfFree();
}

ASema::Guard ASema::TakeIfFree() {
    if (state_ != State::Free) return {};
    state_ = State::Held;
    return Guard(*this);
}

void ASema::Signal(std::uint64_t incarnation) {
    const std::lock_guard lock(mutex_);
    if (incarnation != incarnation_) return;
    state_ = State::Free;
    changed_.notify_one();
}
