#pragma once

struct _XDisplay;

/// The X server's own screen saver, as a client of its own sees it.
class ServerScreenSaver {
public:
    /// On the test's display.
    ServerScreenSaver();
    ~ServerScreenSaver();
    ServerScreenSaver(const ServerScreenSaver&) = delete;
    ServerScreenSaver& operator=(const ServerScreenSaver&) = delete;

    /// Whether the server has the extension that tells the saver's state.
    bool Answers() const;
    /// Idle time, in seconds, after which the saver starts.
    void SetTimeout(int seconds);
    /// As if the user had just pressed a key.
    void Reset();
    bool IsOn();

private:
    _XDisplay* display_;
};
