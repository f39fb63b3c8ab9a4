#include "support/window_kit/window_kit_rig.h"

#include "core/input/win_global_input.h"
#include "core/view/view_scale.h"
#include "ui2d/draw/yat_draw.h"
#include "ui2d/text/jor_font.h"

using namespace platform;

namespace test {

WindowKitRig::WindowKitRig() {
    constexpr int kFontPoints = 10;
    screen.WriteTga("skin.tga", 3 * kChipSize, 3 * kChipSize, [](int x, int y) {
        constexpr gfx::Argb kByMiddles[] = {kCornerRgb, kEdgeRgb, kCentreRgb};
        return 0xFF000000 | kByMiddles[(x / kChipSize == 1) + (y / kChipSize == 1)];
    });
    desktop.size = {kWidth, kHeight};
    SetViewSizes(desktop.size, desktop.size);
    CreateGlobalInput(desktop);
    desktop.SetEventHandler([](const WindowEvent& event) { GetWinGlobalInput()->HandleEvent(event); });
    CreateJorFont(kFontPoints);
    GetJorFont()->InitDeviceObjects(screen.Device());
    manager = std::make_unique<CJorWindowManager>();
    manager->bEnable = true;
}

WindowKitRig::~WindowKitRig() {
    manager.reset();
    DestroyJorFont();
    DestroyGlobalInput();
}

void WindowKitRig::Frame() {
    yatResetSpriteQueue();
    GetJorFont()->ClearCellUse();
    manager->FrameMoveWindows();
    GetGlobalInput()->Update();
    manager->Update();
    manager->DrawBalloons();
}

gfx::Image WindowKitRig::Picture() {
    Frame();
    return screen.Flush();
}

void WindowKitRig::MoveTo(JorPoint point) {
    desktop.pointer = {point.x, point.y};
    Frame();
}

void WindowKitRig::Press(JorPoint point, MouseButton button) {
    desktop.Dispatch(ButtonChanged{button, ButtonAction::Press, {point.x, point.y}});
    MoveTo(point);
}

void WindowKitRig::Release(MouseButton button) {
    desktop.Dispatch(ButtonChanged{button, ButtonAction::Release, desktop.pointer});
    Frame();
}

void WindowKitRig::Click(JorPoint point) {
    Press(point);
    Release();
}

void WindowKitRig::Drag(JorPoint from, JorPoint to) {
    Press(from);
    MoveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
    MoveTo(to);
    Release();
}

void WindowKitRig::Type(std::u16string_view text) {
    for (const char16_t character : text) {
        if (character < 0x80) {
            desktop.Dispatch(CharTyped{character});
        } else {
            desktop.Dispatch(TextCommitted{{character}});
        }
        Frame();
    }
}

void WindowKitRig::HitKey(KeyCode key) {
    desktop.Dispatch(KeyPressed{key});
    desktop.Dispatch(KeyReleased{key});
    Frame();
}

CJorWindow& WindowKitRig::AddWindow(int id, const JorRect& screenRect) {
    CJorWindow& window = *manager->CreateWindow(id);
    AddPart(window, PartKind::Frame, 0, {.width = screenRect.width, .height = screenRect.height});
    window.SetPosition(screenRect.Origin());
    window.SetOpenAction(OpenAction::InPlace);
    return window;
}

CJORWND_PARTS_TAG* WindowKitRig::AddPart(CJorWindow& window, PartKind kind, int index, const JorRect& rect, int rows) {
    Part* part = window.CreateParts(kind, index, {}, rows);
    window.SetPartRect(part, rect);
    window.SetPartShown(part, true);
    window.SetPartActive(part, kind != PartKind::EditBox);
    return part;
}

CJORWND_COMPONENT* WindowKitRig::AddControl(CJorWindow& window, int index, ControlType type, const JorRect& rect,
                                            Part* linked) {
    Part* part = AddPart(window, PartKind::Component, index, rect);
    if (linked) window.SetParentParts(part, linked);
    window.SetControlType(part, type);
    return window.GetComponent(index);
}

JorImageRecord WindowKitRig::Chip(int index) {
    return {"/../data/skin.tga", index % 3 * kChipSize, index / 3 * kChipSize, kChipSize, kChipSize};
}

void WindowKitRig::Skin(Part* part, const gfx::Color& colour, PartState state) {
    std::array<JorImageRecord, 9> chips;
    for (int i = 0; i < 9; ++i) chips[i] = Chip(i);
    CJorWindow::SetTexMap(part, chips, 3, 3, state, colour);
}

void WindowKitRig::Paint(Part* part, const gfx::Color& colour) {
    part->m_Image[PartState::Normal] = JorImage::Load(Chip(0));
    CJorWindow::SetColor(part, colour);
}

}  // namespace test
