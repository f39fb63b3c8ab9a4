#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/gl_surface.h"
#include "platform/window/events.h"

class QWidget;

namespace platform {

/// Texts are UTF-8; '&' marks an access key.
struct MenuItem {
    enum class Kind { Command, Check, Separator };

    Kind kind = Kind::Separator;
    int id = 0;
    std::string text;
    bool checked = false;
};

struct Menu {
    std::string title;
    std::vector<MenuItem> items;
};

struct MenuItemState {
    bool checked = false;
    bool grayed = false;
    bool removed = false;
};

/// Straight-alpha ARGB pixels, top row first.
struct Bitmap {
    Extent size;
    std::vector<std::uint32_t> pixels;
};

struct WindowOptions {
    std::string title;
    Extent clientSize{800, 600};
    Extent minimumClientSize{240, 180};
    /// The client area's width : height, which the desktop is asked to hold while the user drags an edge; {0, 0}
    /// holds none. The `Sizing` correction still follows the drag, for a desktop that does not hold it.
    Extent heldRatio;
    std::vector<Menu> menus;
    Bitmap icon;
    Bitmap cursor;  ///< Empty for the desktop's own.
    Point cursorHotSpot;
};

/// The icon of a message box; a `Plain` box has none.
enum class MessageKind { Plain, Information, Warning, Error };

/// The game's one window: a client area to draw on, below a menu bar.
///
/// This class keeps the state that events leave behind; a derived class connects it to the desktop (see toolkit.h) or
/// to a test. Main thread only, except for `PostClose`.
class Window {
public:
    using EventHandler = std::function<void(const WindowEvent&)>;

    virtual ~Window() = default;

    /// Events arrive only inside `ProcessEvents`, or inside a modal box or dialog.
    void SetEventHandler(EventHandler handler) { handler_ = std::move(handler); }
    /// Takes the event into the window's state, then passes it to the handler.
    void Dispatch(const WindowEvent& event);

    /// Until the window is closed: handles what events there are, then runs one frame. While `isActive` says no, it
    /// runs none and sleeps until the next event.
    void Run(const std::function<bool()>& isActive, const std::function<void()>& runFrame);
    virtual void ProcessEvents(bool waitForOne) = 0;

    /// The window's one repeating timer.
    virtual void StartTimer(std::chrono::milliseconds period, std::function<void()> onTick) = 0;
    virtual void StopTimer() = 0;

    /// Queues a `CloseRequested`. Callable from any thread.
    virtual void PostClose() = 0;
    /// Takes the window off the screen and ends `Run`.
    virtual void Close() { open_ = false; }
    bool IsOpen() const { return open_; }

    virtual GlSurface& Surface() = 0;
    virtual Extent ClientSize() const = 0;
    virtual std::vector<Display> Displays() const = 0;
    /// Fills the given one of `Displays` without frame and menu bar; nothing for a window again. The new size follows
    /// as a `Resized`.
    virtual void SetFullScreen(std::optional<int> display) = 0;
    /// Whether the user may minimise, maximise and close.
    virtual void EnableFrameButtons(bool enabled) = 0;
    /// While held, the desktop's screen saver does not start. A closed window holds nothing.
    virtual void HoldScreenSaver(bool /*held*/) {}

    /// An id that the menus never had counts as removed.
    MenuItemState MenuState(int id) const;
    void CheckMenuItem(int id, bool checked) { ChangeMenuItem(id, &MenuItemState::checked, checked); }
    void GrayMenuItem(int id, bool grayed) { ChangeMenuItem(id, &MenuItemState::grayed, grayed); }
    void RemoveMenuItem(int id) { ChangeMenuItem(id, &MenuItemState::removed, true); }

    /// A window that has just been shown counts as having the focus until its first events say otherwise.
    bool HasFocus() const { return focused_; }
    /// Keys and mouse buttons. All are let go when the window loses the focus or a menu opens.
    const KeyTable& Keys() const { return down_; }
    /// Whether the key is down, or went down since this was last asked of it.
    bool TakeKeyActivity(KeyCode key);

    /// Where the pointer is, also outside the client area.
    virtual Point PointerPosition() const = 0;
    /// While captured, pointer events arrive from anywhere on the desktop.
    virtual void CapturePointer(bool captured) = 0;
    virtual void ConfinePointer(bool confined) = 0;

    const Composition& CurrentComposition() const { return composition_; }
    virtual void CancelComposition() = 0;
    /// Where the input method should put its own windows.
    virtual void SetCompositionPosition(Point position) = 0;
    /// A desktop's input method keeps its mode and its candidates to itself: it counts as open while it composes.
    virtual InputMethodMode CurrentInputMethodMode() const;
    virtual CandidateList Candidates() const { return {}; }
    virtual void SetCandidatePageStart(int /*index*/) {}
    virtual void OpenInputMethod() {}

    /// Modal, with one button. Texts are UTF-8.
    virtual void ShowMessage(MessageKind kind, const std::string& text, const std::string& caption) = 0;
    /// The box of a start that cannot go on, the same as before any window opens: owned by no window, with no icon
    /// and the caption "エラー".
    virtual void ShowErrorBox(const std::string& text) = 0;
    /// The owner for the program's dialogs; null where there is no desktop.
    virtual QWidget* DialogParent() = 0;

protected:
    explicit Window(const std::vector<Menu>& menus);

    virtual void OnMenuItemChanged(int /*id*/, const MenuItemState& /*state*/) {}

private:
    void ChangeMenuItem(int id, bool MenuItemState::*field, bool value);
    void SetDown(KeyCode key, bool down);

    EventHandler handler_;
    std::map<int, MenuItemState> menuItems_;
    KeyTable down_{};
    KeyTable pressedSinceAsked_{};
    Composition composition_;
    bool focused_ = false;
    bool open_ = true;
};

}  // namespace platform
