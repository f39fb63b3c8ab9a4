#include "core/app/loader_thread.h"

#include "core/util/det_math.h"
#include "platform/os/thread_name.h"

void LoaderThread::Start(std::function<void()> load) {
    thread_ = std::thread([this, load = std::move(load)] {
        platform::NameCurrentThread("loader");
        const det::ScopedFloatMode floatMode;
        load();

        const std::scoped_lock lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    });
}

void LoaderThread::Stop() {
    {
        const std::scoped_lock lock(mutex_);
        cancelled_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool LoaderThread::Step(const std::function<void()>& step) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return loadersTurn_ || cancelled_; });
    if (cancelled_) return false;
    step();
    loadersTurn_ = false;
    changed_.notify_all();
    return true;
}

void LoaderThread::HandOff() {
    std::unique_lock lock(mutex_);
    loadersTurn_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !loadersTurn_ || ended_; });
}
