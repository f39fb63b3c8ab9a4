#include "media/sound/sound_thread.h"

#include <chrono>

#include "platform/os/clock.h"

namespace {

constexpr std::chrono::milliseconds kTickInterval{25};
/// Given to the output to settle before the first tick, and to run dry after the last.
constexpr unsigned kSettleMilliseconds = 200;

}  // namespace

bool UvsoundThread::Start(std::function<void()> tick) {
    Stop();
    platform::SleepMilliseconds(kSettleMilliseconds);
    tick_ = std::move(tick);
    stopping_ = false;
    return UvThread::Start("TH_Sound");
}

void UvsoundThread::Stop() {
    if (!IsStarted()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopSignal_.notify_one();
    platform::SleepMilliseconds(kSettleMilliseconds);
    Close();
}

void UvsoundThread::Run() {
    while (WaitForNextTick()) tick_();
}

bool UvsoundThread::WaitForNextTick() {
    std::unique_lock lock(mutex_);
    return !stopSignal_.wait_for(lock, kTickInterval, [&] { return stopping_; });
}
