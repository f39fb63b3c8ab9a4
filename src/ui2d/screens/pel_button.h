#pragma once

#include "ui2d/screens/pel_object.h"

/// A picture that takes the focus from the pointer or the keyboard.
class CPelButton final : public CPelObject {
public:
    void Show() override;
    void Hide() override;
    void Press();
    /// For good: it takes no more focus from the pointer.
    void Lock() { locked_ = true; }

    void OnMouseMove(int x, int y) override { focused_ = shown_ && !locked_ && HitTest(x, y); }
    /// Whether the client pixel lies within what the button drew, edges excluded.
    bool HitTest(int x, int y);

    bool IsShown() const { return shown_; }
    bool IsFocused() const { return focused_; }
    void SetFocus(bool on) { focused_ = on; }
    bool IsLocked() const { return locked_; }

private:
    void FindRect();

    bool shown_ = false;
    bool focused_ = false;
    bool locked_ = false;
    AgsRect hitRect_;  ///< In virtual-screen units; it starts at (0, 0) until it is found.
};
