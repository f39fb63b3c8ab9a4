#pragma once

#include "support/desktop/child_process.h"
#include "support/temp_dir.h"

namespace test {

/// An X display with a window manager, for a test that needs more than one.
class Desktop {
public:
    /// Returns when windows can be opened.
    Desktop();
    ~Desktop();

    const std::string& Display() const { return display_; }
    /// For the programs that run on it, which get their own instance locks and no sound.
    std::map<std::string, std::string> Environment() const;

private:
    TempDir scratch_;
    ChildProcess server_;
    std::string display_;
    ChildProcess windowManager_;
};

}  // namespace test
