// Windows and their parts: order, placement, layout, events and looks.

#include "content/formats/ags/ags_composer.h"
#include "content/formats/ags/ags_writer.h"
#include "core/util/geometry.h"
#include "ui2d/window/window_kit_test.h"

namespace {

using platform::MouseButton;
using test::CountPixels;
using test::PixelIs;
using testing::ElementsAre;
using testing::HasSubstr;

class Windows : public WindowKitTest {
protected:
    std::vector<int> Front(std::size_t slots) const {
        const auto list = manager->GetPriorityList().first(slots);
        return {list.begin(), list.end()};
    }

    /// Every event that the mouse can cause, and that is happening to the part.
    static std::vector<int> MouseEvents(CJorWindow& window, Part* part) {
        std::vector<int> codes;
        for (int code = WEVENT_HIT; code <= WEVENT_OVER; ++code) {
            if (window.HandleEvents(JorEventCode{code}, part)) codes.push_back(code);
        }
        return codes;
    }
};

TEST_F(Windows, KeepTheirOrderWithChildrenInFrontOfParents) {
    for (const int id : {1, 2, 3, 5}) manager->CreateWindow(id);
    EXPECT_THAT(Front(6), ElementsAre(-1, 1, 2, 3, -1, 5));
    manager->MoveInPriority(*manager->GetWindow(5), PriorityMove::ToFront);
    manager->CreateWindow(4);
    EXPECT_THAT(Front(6), ElementsAre(5, 4, 1, 2, 3, -1)) << "slot 4 was taken";

    manager->GetWindow(4)->SetParentWindow(3);
    manager->GetWindow(2)->SetParentWindow(3);
    manager->GetWindow(1)->SetParentWindow(4);
    manager->MoveInPriority(*manager->GetWindow(3), PriorityMove::ToFront);
    EXPECT_THAT(Front(5), ElementsAre(2, 1, 4, 3, 5));
    manager->MoveInPriority(*manager->GetWindow(3), PriorityMove::ToBack);
    const auto back = manager->GetPriorityList().last(4);
    EXPECT_THAT(std::vector(back.begin(), back.end()), ElementsAre(2, 1, 4, 3));

    manager->GetWindow(3)->SetParentWindow(1);
    EXPECT_THAT(TakeStops(), OneStop("自分に自分をペアレント"));
    EXPECT_TRUE(manager->DestroyWindow(4));
    EXPECT_FALSE(manager->DestroyWindow(4));
    Frame();
    EXPECT_THAT(TakeStops(), OneStop("おかしなウインドウ iHWnd=1"));
}

TEST_F(Windows, RefuseWhatPassesALimitAndReusePoolSlotsClean) {
    EXPECT_EQ(manager->GetWindow(kNoWindow), nullptr);
    CJorWindow& window = AddWindow(0, Rect(0, 0, 50, 50));
    EXPECT_EQ(manager->CreateWindow(0), nullptr);
    EXPECT_EQ(manager->CreateWindow(123), nullptr);
    EXPECT_EQ(window.CreateParts(PartKind::Component, 130), nullptr);
    EXPECT_EQ(window.GetPart(PartKind::EditBox, -1), nullptr);
    window.SetText(window.GetView(7), u"not created");
    window.SetMaxLength(window.GetFrame(), 3);
    EXPECT_THAT(TakeStops(), ElementsAre(HasSubstr("既にある"), HasSubstr("範囲外のＩＤ"), HasSubstr("INDEX_MAXSIZE"),
                                         HasSubstr("EDITBOX_MAXSIZE"), "存在しないパーツ", "未対応のiPartsID"));

    for (int i = 0; i < JORWND_VIEW_ALL_MAXSIZE; ++i) window.SetText(AddPart(window, PartKind::View, i), u"old");
    CJorWindow& other = AddWindow(1, Rect(0, 0, 50, 50));
    other.CreateParts(PartKind::View, 0);
    EXPECT_THAT(TakeStops(), ElementsAre(HasSubstr("空き　View"), HasSubstr("Null View")));

    manager->DestroyWindow(0);
    const Part* reused = other.CreateParts(PartKind::View, 149);
    EXPECT_EQ(reused->m_Text.GetLength(), 0);
    EXPECT_FALSE(reused->bShown);
}

TEST_F(Windows, OpenWhereTheActionSaysWithinTheMargins) {
    CJorWindow& window = AddWindow(0, Rect(0, 0, 100, 60));
    window.SetMargins({.top = 1, .bottom = 2, .left = 3, .right = 4});
    MoveTo({200, 100});
    const JorPoint expected[] = {{3, 1},     {40, 50},  {150, 70},  {210, 70},  {296, 50}, {3, 50},
                                 {40, 1},    {40, 238}, {3, 1},     {3, 238},   {296, 1},  {296, 238},
                                 {150, 120}, {150, 1},  {150, 238}, {270, 120}, {30, 120}};
    for (unsigned action = 0; action < std::size(expected); ++action) {
        window.Close();
        window.SetPosition({40, 50});
        window.SetOpenAction(OpenAction{action});
        EXPECT_EQ(window.GetScreenPos(), expected[action]) << "action " << action;
    }
    window.SetOpenAction(OpenAction::TopRight);
    EXPECT_EQ(window.GetScreenPos(), (JorPoint{30, 120})) << "it was not closed";

    window.SetStick({.top = true, .bottom = true, .right = true});
    Frame();
    EXPECT_EQ(window.GetScreenPos(), (JorPoint{296, 1}));
    window.SetMargins({});
    window.SetFillView(window.GetFrame(), true);
    Frame();
    EXPECT_EQ(FrameOf(window), Rect(0, 0, kWidth, kHeight));
}

TEST_F(Windows, PartsFollowTheCellsOfTheFrame) {
    CJorWindow& window = AddWindow(0, {});
    window.SetPartRect(window.GetFrame(), Rect(10, 20, 200, 120));
    window.SetSplitMap(2, 3);
    const auto attached = [&](int index, int column, int row, JorSplitSides sides, bool full = false) {
        Part* part = AddPart(window, PartKind::View, index, Rect(1, 2, 30, 10));
        window.AttachSplitMap(part, column, row, sides, full);
        Frame();
        return part->rect;
    };
    EXPECT_EQ(attached(0, 1, 1, {.top = 1, .bottom = 2, .left = 3, .right = 4}), Rect(113, 61, 93, 37));
    EXPECT_EQ(attached(1, 0, 2, {.bottom = 5, .right = 6}), Rect(74, 125, 30, 10));
    EXPECT_EQ(attached(2, 0, 0, {.top = 0, .bottom = 0}, true), Rect(1, 20, 30, 120));
    EXPECT_EQ(attached(3, 2, 0, {.top = 0}), Rect(1, 2, 30, 10));
    EXPECT_THAT(TakeStops(), OneStop("SplitMap xが範囲外"));
}

TEST_F(Windows, TellWhatTheMouseDoesToAPart) {
    CJorWindow& window = AddWindow(1, Rect(100, 100, 100, 100));
    Part* button = AddPart(window, PartKind::Component, 0, Rect(10, 10, 40, 20));
    Part* below = AddPart(window, PartKind::View, 0, Rect(0, 0, 100, 100));

    MoveTo({150, 115});
    EXPECT_THAT(MouseEvents(window, button), ElementsAre());
    Press({149, 115});
    EXPECT_THAT(MouseEvents(window, button),
                ElementsAre(WEVENT_HIT, WEVENT_LDOWN, WEVENT_LDOWN_ON, WEVENT_HOLD, WEVENT_OVER));
    EXPECT_THAT(MouseEvents(window, below), ElementsAre(WEVENT_HIT, WEVENT_LDOWN));

    MoveTo({300, 250});
    EXPECT_THAT(MouseEvents(window, button), ElementsAre(WEVENT_HIT, WEVENT_HOLD, WEVENT_MOVE_ON, WEVENT_OVER));
    Release();
    EXPECT_THAT(MouseEvents(window, button),
                ElementsAre(WEVENT_HIT, WEVENT_LUP, WEVENT_CLICK, WEVENT_LUP_ON, WEVENT_OVER));
    JORWND_WEVENT_DAT event;
    window.HandleEvents(WEVENT_LUP_ON, button, &event);
    EXPECT_EQ(event.Relative(), (JorPoint{190, 140}));
    EXPECT_EQ((JorPoint{event.iDragX, event.iDragY}), (JorPoint{151, 135}));

    MoveTo({120, 115});
    Press({120, 115}, MouseButton::Right);
    EXPECT_THAT(MouseEvents(window, button), ElementsAre(WEVENT_HIT, WEVENT_RDOWN, WEVENT_RDOWN_ON, WEVENT_OVER));
    Release(MouseButton::Right);
    EXPECT_THAT(MouseEvents(window, button),
                ElementsAre(WEVENT_HIT, WEVENT_RUP, WEVENT_RCLICK, WEVENT_RUP_ON, WEVENT_OVER));

    AddWindow(0, Rect(110, 110, 20, 20));
    Click({120, 115});
    EXPECT_THAT(MouseEvents(window, button), ElementsAre(WEVENT_HIT, WEVENT_LUP, WEVENT_LUP_ON)) << "covered";
    window.Close();
    Click({140, 115});
    EXPECT_THAT(MouseEvents(window, button), ElementsAre(WEVENT_LUP)) << "closed";
}

TEST_F(Windows, ADoubleClickReachesOnlyTheUncoveredPartAndLastsOneFrame) {
    CJorWindow& window = AddWindow(0, Rect(100, 100, 100, 100));
    Part* button = AddPart(window, PartKind::Component, 0, Rect(10, 10, 40, 20));
    Part* below = AddPart(window, PartKind::View, 0, Rect(0, 0, 100, 100));
    MoveTo({120, 115});

    for (const auto& [pressed, code] :
         {std::pair{MouseButton::Left, WEVENT_LDBLCLK}, {MouseButton::Right, WEVENT_RDBLCLK}}) {
        desktop.Dispatch(platform::ButtonChanged{pressed, platform::ButtonAction::DoubleClick, desktop.pointer});
        Frame();
        EXPECT_EQ(window.HandleEvents(WEVENT_LDBLCLK, button), code == WEVENT_LDBLCLK);
        EXPECT_EQ(window.HandleEvents(WEVENT_RDBLCLK, button), code == WEVENT_RDBLCLK);
        EXPECT_FALSE(window.HandleEvents(code, below));
        Release(pressed);
        EXPECT_FALSE(window.HandleEvents(code, button));
    }
}

TEST_F(Windows, PostedEventsLastTwoFramesAndKeepTheirBodies) {
    CJorWindow& window = AddWindow(0, Rect(100, 100, 10, 10));
    Part* frame = window.GetFrame();
    for (const std::uint8_t type : {7, 8, 9}) {
        JORWND_WEVENT_DAT notice;
        notice.uiMsgType = type;
        notice.SetBody(std::array{type, type});
        window.PostPeekEvent(WEVENT_RECV_NOTIFY, frame, &notice);
    }
    JORWND_WEVENT_DAT got;
    EXPECT_TRUE(window.HandleEvents(WEVENT_RECV_NOTIFY, frame, &got, {.peek = false, .messageType = 8}));
    EXPECT_FALSE(window.HandleEvents(WEVENT_RECV_NOTIFY, frame, &got, {.messageType = 8}));
    Frame();
    EXPECT_TRUE(window.HandleEvents(WEVENT_RECV_NOTIFY, frame, &got, {.slot = 1}));
    EXPECT_THAT(std::vector(got.GetBody().begin(), got.GetBody().end()), ElementsAre(9, 9));
    Frame();
    EXPECT_EQ(frame->events.Count(), 0);

    EXPECT_FALSE(window.HandleEvents(WEVENT_RECV_NOTIFY, frame, nullptr, {.messageType = 8}));
    EXPECT_THAT(TakeStops(), OneStop("メッセージBODY"));
    for (int i = 0; i < 60; ++i) window.PostPeekEvent(WEVENT_USER_1, frame);
    EXPECT_EQ(frame->events.Count(), 59);
    EXPECT_EQ(TakeStops().size(), 2u);
}

TEST_F(Windows, ANinePatchKeepsItsCornersAtAnySize) {
    CJorWindow& window = AddWindow(0, Rect(20, 30, 1, 1));
    Skin(window.GetFrame(), kWhite);
    for (const auto [width, height] : {JorSize{16, 16}, JorSize{17, 201}, JorSize{333, 45}}) {
        window.SetPartRect(window.GetFrame(), Rect(0, 0, width, height));
        const gfx::Image picture = Picture();
        const int inner = (width - 16) * (height - 16);
        EXPECT_EQ(CountPixels(picture, kCornerRgb), 4 * 8 * 8) << width;
        EXPECT_EQ(CountPixels(picture, kCentreRgb), inner) << width;
        EXPECT_EQ(CountPixels(picture, kEdgeRgb), width * height - inner - 4 * 8 * 8) << width;
        EXPECT_TRUE(PixelIs(picture, 20 + width - 1, 30 + height - 1, kCornerRgb));
    }

    const JorImageRecord column[] = {Chip(0), Chip(4), Chip(8)};
    window.SetTexMap(window.GetFrame(), column, 1, 3, PartState::Normal, kWhite);
    window.SetPartRect(window.GetFrame(), Rect(0, 0, 16, 100));
    EXPECT_EQ(CountPixels(Picture(), kCentreRgb), 8 * 84);

    manager->bEnable = false;
    EXPECT_EQ(CountPixels(Picture(), 0), kWidth * kHeight);
}

TEST_F(Windows, APartLooksAsItsStateAndStyleSay) {
    CJorWindow& window = AddWindow(0, Rect(0, 0, 100, 100));
    const JorImageRecord images[] = {Chip(4), {}, Chip(1), {}};
    Part* button = window.CreateParts(PartKind::Component, 0, images);
    window.SetPartRect(button, Rect(10, 10, 20, 20));
    window.SetPartShown(button, true);
    EXPECT_EQ(CountPixels(Picture(), kEdgeRgb), 8 * 8) << "inactive, and at the image's own size";

    window.SetPartActive(button, true);
    window.SetUserValue(button, 25);
    MoveTo({12, 12});
    const std::pair<DrawStyle, gfx::Argb> underCursor[] = {{DrawStyle::Plain, 0x808080},
                                                           {DrawStyle::ValueBrightness, 0x202020},
                                                           {DrawStyle::ValueAlpha, 0x202020},
                                                           {DrawStyle::Pressed, 0x404040}};
    for (const auto& [style, rgb] : underCursor) {
        window.SetDrawStyle(button, style);
        EXPECT_TRUE(PixelIs(Picture(), 10, 10, rgb)) << static_cast<int>(style);
    }
    Press({12, 12});
    const gfx::Image held = Picture();
    EXPECT_TRUE(PixelIs(held, 13, 13, 0));
    EXPECT_TRUE(PixelIs(held, 14, 14, kCentreRgb));
}

TEST_F(Windows, ABrightHoverLightensAPartWithoutWrappingPastWhite) {
    CJorWindow& window = AddWindow(0, Rect(0, 0, 100, 100));
    Part* button = AddPart(window, PartKind::Component, 0, Rect(10, 10, 20, 20));
    Paint(button, {1, 0.4f, 0, 1});
    window.SetDrawStyle(button, DrawStyle::BrightHover);
    EXPECT_TRUE(PixelIs(Picture(), 12, 12, 0xFF6600));
    MoveTo({12, 12});
    EXPECT_TRUE(PixelIs(Picture(), 12, 12, 0xFF7F00));
}

TEST_F(Windows, AStateImageMayBeTurnedOrBeAnAnimation) {
    content::VmtFile images;
    content::AgsComposer animation("STILL", 2);
    animation.AddPicture(images.AddPicture(3, 2, std::vector<gfx::Argb>(6, 0xFF00FF00)));
    screen.WriteData("mark.ags", content::WriteAgs({.animations = {animation.Animation()}}));
    screen.WriteData("mark.vmt", content::WriteVmt(images));

    CJorWindow& window = AddWindow(0, Rect(100, 100, 100, 100));
    const auto add = [&](int index, const JorImageRecord& image, const JorRect& rect) {
        Part* part = window.CreateParts(PartKind::Component, index, {&image, 1});
        window.SetPartRect(part, rect);
        window.SetPartShown(part, true);
        return part;
    };
    add(0, {"../data/mark.ags"}, Rect(50, 60, 20, 20));
    JorImageRecord cornerAndEdge = Chip(0);
    cornerAndEdge.width = 2 * kChipSize;
    add(1, cornerAndEdge, Rect(10, 10, 16, 8))->fAngle = kPi / 2;

    const gfx::Image picture = Picture();
    EXPECT_EQ(CountPixels(picture, 0x00FF00), 3 * 2);
    EXPECT_TRUE(PixelIs(picture, 150, 160, 0x00FF00));
    // A quarter turn anticlockwise about (118, 114) takes the left half down.
    EXPECT_TRUE(PixelIs(picture, 118, 120, kCornerRgb));
    EXPECT_TRUE(PixelIs(picture, 118, 107, kEdgeRgb));
    EXPECT_TRUE(PixelIs(picture, 111, 114, 0));
}

TEST_F(Windows, AValueDisplayFitsItselfToItsNumber) {
    CJorWindow& window = AddWindow(0, Rect(0, 0, 100, 100));
    CJORWND_COMPONENT* display = AddControl(window, 0, ControlType::ValueDisplay, Rect(10, 20, 0, 0));
    display->bFitToText = true;
    display->iPCValue = -1234;
    Frame();
    EXPECT_EQ(display->m_Text.View(), u"-1234");
    EXPECT_EQ(display->rect, Rect(10, 20, 5 * kLineHeight / 2 + 12, kLineHeight + 12));
}

TEST_F(Windows, AWindowInFrontHidesTheTextBehindIt) {
    CJorWindow& back = AddWindow(1, Rect(50, 50, 100, 40));
    back.SetText(back.GetFrame(), u"■■");
    back.SetFontColor(back.GetFrame(), 0xFFFF0000);
    back.SetCenterH(back.GetFrame(), true);
    back.SetCenterV(back.GetFrame(), true);
    const gfx::Image alone = Picture();
    EXPECT_TRUE(PixelIs(alone, 94, 70, 0xFF0000));

    Paint(AddWindow(0, Rect(100, 50, 50, 40)).GetFrame(), kWhite);
    EXPECT_EQ(CountPixels(Picture(), 0xFF0000) * 2, CountPixels(alone, 0xFF0000));
}

}  // namespace
