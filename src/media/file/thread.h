#pragma once

#include <string>
#include <thread>

/// Base of the worker threads. A derived class makes its `Run` return, and calls `Close`, before it is destroyed.
class UvThread {
public:
    virtual ~UvThread() = default;

protected:
    /// False when the system gives no thread.
    bool Start(std::string name);
    /// Waits until `Run` has returned.
    void Close();
    bool IsStarted() const { return thread_.joinable(); }

private:
    virtual void Run() = 0;

    std::thread thread_;
};
