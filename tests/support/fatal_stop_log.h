#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "core/util/debug.h"

/// Collects the messages of `FatalStop` for as long as it exists.
class FatalStopLog {
public:
    FatalStopLog() {
        SetFatalStopHandler([this](std::string_view message) {
            const std::scoped_lock lock(mutex_);
            messages_.emplace_back(message);
        });
    }
    ~FatalStopLog() { SetFatalStopHandler({}); }

    std::vector<std::string> Messages() const {
        const std::scoped_lock lock(mutex_);
        return messages_;
    }
    bool Empty() const { return Messages().empty(); }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> messages_;
};
