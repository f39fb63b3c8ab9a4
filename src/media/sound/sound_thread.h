#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

#include "media/file/thread.h"

/// Runs the tick of the sound system every 25 ms.
class UvsoundThread final : public UvThread {
public:
    ~UvsoundThread() override { Stop(); }

    bool Start(std::function<void()> tick);
    /// Lets a tick that is under way finish.
    void Stop();

private:
    void Run() override;
    /// False when the thread is to end instead.
    bool WaitForNextTick();

    std::function<void()> tick_;
    std::mutex mutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
};
