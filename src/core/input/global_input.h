#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/input/ucm_fep.h"
#include "core/input/ucm_input_line.h"

/// The bits of a key's byte in the key table.
namespace KeyFlag {
constexpr std::uint8_t kDown = 0x80;
constexpr std::uint8_t kPressed = 0x40;
constexpr std::uint8_t kRepeat = 0x20;  ///< At the press, nine updates later, and then at every third.
constexpr std::uint8_t kChanged = 0x10;
constexpr std::uint8_t kReleased = 0x08;
constexpr std::uint8_t kWasDown = 0x04;
}  // namespace KeyFlag

enum class PointerUnits : int { Client = 0, Virtual = 1 };

struct ButtonStatus {
    bool down = false;  ///< A drag lasts as long as this does.
    bool dragEnded = false;
    bool doubleClick = false;
    platform::Point dragStart;
    platform::Point dragDelta;
};

/// The input of one frame. Positions are client pixels; all of it is zero while the window has no focus.
struct InputStatus {
    bool active = false;
    bool cursorInside = false;  ///< With two pixels to spare on every side.
    platform::Point cursor;
    platform::Point cursorMove;
    int wheel = 0;  ///< The sum of all turns, 120 a notch.
    int wheelMove = 0;
    ButtonStatus left;
    ButtonStatus right;
    /// The last key of a frame with text input; else Shift or Control when held; else 0.
    int iKeyButton = 0;
    std::array<std::uint8_t, 256> keyFlags{};
};

/// Keyboard, mouse and text entry as everything in a frame sees them. Main thread only.
class GlobalInput : public UcmInputLine, public UcmFep {
public:
    virtual ~GlobalInput() = default;

    /// Once a frame, before anything reads.
    void Update();

    const InputStatus& Status() const { return m_Status; }
    const InputStatus& PreviousStatus() const { return previous_; }

    platform::Point GetMousePos(PointerUnits units) const;
    /// Nothing unless the drag is under way or ended in this update.
    std::optional<platform::Point> GetLeftDragStart(PointerUnits units) const;
    std::optional<platform::Point> GetRightDragStart(PointerUnits units) const;
    /// Moves the start of a drag that is under way.
    void SetLeftDragStart(platform::Point point, PointerUnits units);

    /// The right button was let go within 22 pixels of where it went down.
    bool IsRightClick() const;
    /// By more than two pixels.
    bool IsMouseMoved() const;
    bool IsRightHeld() const { return m_Status.right.down && previous_.right.down; }
    bool IsLeftPressed() const { return m_Status.left.down && !previous_.left.down; }
    bool IsRightPressed() const { return m_Status.right.down && !previous_.right.down; }
    bool IsModifierPressed() const;
    bool IsModifierDown() const { return m_Status.iKeyButton != 0 || HadTextInput(); }

protected:
    explicit GlobalInput(platform::Window& window) : UcmFep(window) {}

    /// Drops what was gathered since the last update.
    virtual void ClearEvents() = 0;
    virtual void UpdateKeyboard() = 0;
    virtual void UpdateCursor() = 0;
    virtual void UpdateMouse() = 0;

    InputStatus m_Status;

private:
    void UpdateFocus() { m_Status.active = MainWindow().HasFocus(); }

    InputStatus previous_;
};

/// The program's one input object (see win_global_input.h); null while there is none.
GlobalInput* GetGlobalInput();

/// The input object's status, or one in which nothing happens when there is no such object.
const InputStatus& GetInputStatus();

// clang-format off
inline int GetMouseX() { return GetInputStatus().cursor.x; }
inline int GetMouseY() { return GetInputStatus().cursor.y; }
inline int GetWheel() { return GetInputStatus().wheel; }
inline int GetMouseMoveX() { return GetInputStatus().cursorMove.x; }
inline int GetMouseMoveY() { return GetInputStatus().cursorMove.y; }
inline int GetWheelMove() { return GetInputStatus().wheelMove; }
inline bool IsInputActive() { return GetInputStatus().active; }
inline bool IsKeyDown(platform::KeyCode key) { return GetInputStatus().keyFlags[key] & KeyFlag::kDown; }
inline bool IsKeyPressed(platform::KeyCode key) { return GetInputStatus().keyFlags[key] & KeyFlag::kPressed; }
inline bool IsKeyReleased(platform::KeyCode key) { return GetInputStatus().keyFlags[key] & KeyFlag::kReleased; }
// clang-format on
