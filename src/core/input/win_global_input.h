#pragma once

#include "core/input/global_input.h"

/// Hears of single events at once, without waiting for the frame. Positions are back-buffer pixels.
class InputListener {
public:
    virtual void OnPointerMove(int x, int y) = 0;
    /// The left button was let go.
    virtual void OnClick(int x, int y) = 0;
    virtual void OnKeyDown(platform::KeyCode key) = 0;
    virtual void OnChar(char16_t character) = 0;

protected:
    ~InputListener() = default;
};

/// The input of a window: keys and pointer are polled once a frame, buttons and text are gathered from its events.
class WinGlobalInput final : public GlobalInput {
public:
    explicit WinGlobalInput(platform::Window& window) : GlobalInput(window) {}

    /// Null for none.
    void SetListener(InputListener* listener) { listener_ = listener; }
    /// Takes any of the window's events, and ignores those that are not input.
    void HandleEvent(const platform::WindowEvent& event);

private:
    enum class Phase : int { Up = 0, WentDown = 1, Held = 2, Tapped = -3, LetGo = -4 };

    struct ButtonEvents {
        Phase phase = Phase::Up;
        bool doubleClicked = false;
        bool held = false;
    };

    /// What the mouse did since the last update. Both buttons share the two points.
    struct MouseEvents {
        ButtonEvents left;
        ButtonEvents right;
        platform::Point pressPoint;
        platform::Point releasePoint;
        int wheel = 0;
    };

    void ClearEvents() override;
    void UpdateKeyboard() override;
    void UpdateCursor() override;
    void UpdateMouse() override;
    void UpdateButton(ButtonStatus& status, ButtonEvents& events) const;
    int CurrentKeyButton() const;

    void OnButton(const platform::ButtonChanged& change);
    void OnButtonDown(ButtonEvents& button, platform::Point position);
    void OnButtonUp(ButtonEvents& button, platform::Point position);
    /// A menu or a dialog takes the releases, and no update may run meanwhile to notice.
    void ForgetHeld();
    void Tell(auto message, auto... arguments) const;
    void TellPoint(void (InputListener::*message)(int, int), platform::Point position) const;

    MouseEvents mouse_;
    std::array<int, 256> updatesUntilRepeat_{};
    InputListener* listener_ = nullptr;
};

void CreateGlobalInput(platform::Window& window);
void DestroyGlobalInput();
/// The same object as `GetGlobalInput`, for the code that feeds it.
WinGlobalInput* GetWinGlobalInput();
