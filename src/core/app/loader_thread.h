#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/// Runs a load beside the frames. Renderer, scenes and archive take no locks, so the two threads take turns: the main
/// thread has the turn except inside `HandOff`, and the loader touches nothing shared outside a `Step`.
///
/// The turn is passed on explicitly; with a plain mutex, the main thread would take it back before the loader woke.
class LoaderThread {
public:
    ~LoaderThread() { Stop(); }

    /// Once.
    void Start(std::function<void()> load);
    /// Refuses all further steps and waits for the thread.
    void Stop();

    /// Loader: waits for the turn, runs `step` and gives the turn back. False, without running it, once cancelled.
    bool Step(const std::function<void()>& step);

    /// Main thread: lets exactly one step run. Returns at once when the load has ended.
    void HandOff();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool loadersTurn_ = false;
    bool cancelled_ = false;
    bool ended_ = false;
    std::thread thread_;
};
