#pragma once

#include "core/framework/d3d_application.h"

class CPelCmdMng;
struct NetStartParams;

/// Owns the game's nine long-lived services, each of which is reached through a getter of its own. One at a time.
class Services {
public:
    /// Creates them in the order in which they need each other. When the frame fails to start, those that come after
    /// it are left out.
    Services(const NetStartParams& params, const WindowFactory& openWindow);
    /// Closes the window first, if it is still open.
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    bool Started() const { return started_; }

    /// Runs frames until the window closes. Gives the program's exit status, which is 1 after any fatal error.
    int Run();

private:
    std::unique_ptr<CPelCmdMng> interface_;
    bool started_ = false;
};
