#pragma once

#include <string_view>

#include "ui2d/window/jor_geometry.h"

class CJorWindow;
class CJorWindowManager;
class CWorldMngClient;

/// The chat: a log above an input line, in a window that the player can resize. It is half transparent until its input
/// line has the focus. This is a view of one window of the window kit, and keeps no state of its own.
class ChatWindow {
public:
    static constexpr int kLongestLog = 35000;  ///< In characters, before a new text is added.

    explicit ChatWindow(CJorWindow& window) : window_(window) {}

    /// Once a frame: focus, fade, sending and receiving. A click on `background` takes the focus away.
    void Update(CJorWindow* background, CWorldMngClient& world);

    bool HasFocus() const;
    /// Adds the text as a line of its own, drops the oldest lines of a long log, and scrolls to the end.
    void AppendToLog(std::u16string_view text);
    std::u16string_view Log() const;

private:
    void UpdateFocus(CJorWindow* background);
    void SetFocus(bool focus);
    void Fade();
    void SendCommittedLine();

    CJorWindow& window_;
};

/// Makes the window, hidden.
void BuildChatWindow(CJorWindowManager& manager, int id, JorSize size);
