#pragma once

#include <memory>
#include <string_view>

#include "support/ui2d/offscreen_2d.h"
#include "support/window/headless_window.h"
#include "ui2d/window/jor_window_manager.h"

namespace test {

/// The window kit on a screen of its own, with the real input object and font, and a hand to work mouse and keys.
///
/// Each action takes effect in the frames that it runs.
class WindowKitRig {
public:
    using Part = CJORWND_PARTS_TAG;

    static constexpr int kWidth = 400, kHeight = 300;
    static constexpr int kLineHeight = 12;
    /// Of the skin's nine chips, which are all this size.
    static constexpr int kChipSize = 8;
    static constexpr gfx::Argb kCornerRgb = 0xFFFFFF, kEdgeRgb = 0xC0C0C0, kCentreRgb = 0x808080;

    WindowKitRig();
    ~WindowKitRig();

    /// Polls the input and updates the windows. Until the next call, they answer for this frame.
    void Frame();
    /// Runs a frame, and gives its picture.
    gfx::Image Picture();

    void MoveTo(JorPoint point);
    void Press(JorPoint point, platform::MouseButton button = platform::MouseButton::Left);
    void Release(platform::MouseButton button = platform::MouseButton::Left);
    void Click(JorPoint point);
    void Drag(JorPoint from, JorPoint to);
    void Type(std::u16string_view text);
    void HitKey(platform::KeyCode key);

    /// Open, with a shown and active frame at a place of the screen.
    CJorWindow& AddWindow(int id, const JorRect& screenRect);
    /// Shown and active.
    static Part* AddPart(CJorWindow& window, PartKind kind, int index, const JorRect& rect = {}, int rows = 0);
    static CJORWND_COMPONENT* AddControl(CJorWindow& window, int index, ControlType type, const JorRect& rect,
                                         Part* linked = nullptr);
    /// Gives a state of the part a tinted nine-patch.
    static void Skin(Part* part, const gfx::Color& colour, PartState state = PartState::Normal);
    /// Gives it one flat colour.
    static void Paint(Part* part, const gfx::Color& colour);
    /// Chip 0 to 8 of the skin, row by row.
    static JorImageRecord Chip(int index);

    Offscreen2d screen{kWidth, kHeight};
    HeadlessWindow desktop;
    std::unique_ptr<CJorWindowManager> manager;
};

}  // namespace test
