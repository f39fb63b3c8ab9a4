#pragma once

#include <memory>

namespace platform {

/// Keeps the desktop's screen saver, and the display's power saving with it, from starting while held.
///
/// It asks both keepers there may be: the X server's own saver, through its screen-saver extension, and the session's
/// saver, through the desktop's inhibit interface on the session bus. A desktop that has neither is left alone without
/// complaint. The hold ends with this object, and also with the process. Main thread only, once the toolkit runs.
class ScreenSaverBlock {
public:
    ScreenSaverBlock();
    ~ScreenSaverBlock();
    ScreenSaverBlock(const ScreenSaverBlock&) = delete;
    ScreenSaverBlock& operator=(const ScreenSaverBlock&) = delete;

    /// Holding twice is holding once.
    void Hold(bool held);
    bool IsHeld() const { return held_; }

private:
    class ServerSaver;
    class SessionSaver;

    std::unique_ptr<ServerSaver> server_;
    std::unique_ptr<SessionSaver> session_;
    bool held_ = false;
};

}  // namespace platform
