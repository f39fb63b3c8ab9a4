#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/display/display.h"
#include "platform/window/keys.h"

/// What a window tells its program. Positions are device pixels from the top left of the client area.
namespace platform {

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// The user or `Window::PostClose` asks for the close; it happens only by `Window::Close`.
struct CloseRequested {};

/// The client area was uncovered and has to be shown again.
struct Exposed {};

struct FocusChanged {
    bool focused = false;
};

enum class SizeState { Restored, Minimised, Maximised };

/// Sent when the state changes, and when a new size has settled.
struct Resized {
    SizeState state = SizeState::Restored;
    Extent size;
};

/// The user has begun to drag an edge of the window. `SizingEnded` follows once the pointer's buttons are up and the
/// size has stood still, before the `Resized` for the new size.
struct SizingStarted {};
struct SizingEnded {};

enum class SizingEdge { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

/// The user has dragged an edge. The handler may correct the client area's rectangle (in desktop coordinates), which
/// the window then takes.
struct Sizing {
    SizingEdge edge = SizingEdge::Right;
    Rect* area = nullptr;
};

struct MenuOpened {};
struct MenuClosed {};

/// Follows `MenuClosed`. The item's check mark is as it was before the click.
struct MenuCommand {
    int id = 0;
};

struct KeyPressed {
    KeyCode key = key::kNone;
    bool repeat = false;
};

/// Comes a few milliseconds after the key is let go: the window first waits for a press that would make the release
/// half of an auto-repeat, which is then no release at all.
struct KeyReleased {
    KeyCode key = key::kNone;
};

/// Follows the `KeyPressed` that made it; control characters such as '\r', '\b' and '\t' are included.
struct CharTyped {
    char16_t character = 0;
};

enum class MouseButton { Left, Right, Middle };

/// The second press of a double click is a `DoubleClick` in place of a `Press`.
enum class ButtonAction { Press, Release, DoubleClick };

struct ButtonChanged {
    MouseButton button = MouseButton::Left;
    ButtonAction action = ButtonAction::Press;
    Point position;
};

struct PointerMoved {
    Point position;
};

struct WheelTurned {
    int delta = 0;  ///< 120 a notch, positive away from the user.
    Point position;
};

/// The text that the input method is still composing. Offsets count UTF-16 units.
struct Composition {
    std::u16string text;  ///< Empty when there is none, or it was cancelled.
    int caret = 0;
    /// The clause being converted; empty when there is none.
    int targetBegin = 0;
    int targetEnd = 0;
};

struct CompositionChanged {
    Composition composition;
};

struct TextCommitted {
    std::u16string text;
};

/// The choices that an input method leaves to the program to show.
struct CandidateList {
    std::vector<std::u16string> candidates;
    int selection = 0;
    int pageStart = 0;
    int pageSize = 0;
};

struct InputMethodMode {
    bool open = false;
    bool converts = false;
    bool fullWidth = false;
    bool native = false;
    bool katakana = false;
    bool roman = false;
};

using WindowEvent = std::variant<CloseRequested, Exposed, FocusChanged, Resized, SizingStarted, Sizing, SizingEnded,
                                 MenuOpened, MenuClosed, MenuCommand, KeyPressed, KeyReleased, CharTyped, ButtonChanged,
                                 PointerMoved, WheelTurned, CompositionChanged, TextCommitted>;

/// Joins lambdas into one visitor: `std::visit(Overloaded{[](const KeyPressed&) {}, [](const auto&) {}}, event)`.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace platform
