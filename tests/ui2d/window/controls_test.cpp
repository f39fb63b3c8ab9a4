// Working a window's controls and edit boxes with mouse and keys.

#include <climits>

#include "ui2d/strings/wide_format.h"
#include "ui2d/window/window_kit_test.h"

namespace {

namespace key = platform::key;
using test::CountPixels;
using test::PixelIs;

constexpr int kSame = CJorWindow::kUnchanged;

/// A window of 200 x 160 at (50, 60), with a title bar, a log of ten lines' height, its scroll bar, and an input line.
class Controls : public WindowKitTest {
protected:
    Controls() {
        Skin(window.GetFrame(), kBlue);
        log = Tied(AddPart(window, PartKind::View, 0), {.top = 20, .bottom = 20, .left = 8, .right = 20});
        input = Tied(AddPart(window, PartKind::EditBox, 0, Rect(0, 0, 0, 14)), {.bottom = 3, .left = 8, .right = 132});
        Paint(input, {0, 0, 0, 0.5f});

        close = Control(0, ControlType::CloseButton, {.top = 2, .right = 2});
        minimise = Control(1, ControlType::MinimiseButton, {.top = 2, .right = 16});
        up = Control(2, ControlType::TextScrollUp, {.top = 20, .right = 4}, log);
        down = Control(3, ControlType::TextScrollDown, {.bottom = 20, .right = 4}, log);
        thumb = Control(4, ControlType::TextVerticalThumb, {}, log);
        window.SetDragRange_Component_Slider(thumb, thumb->rect);
        window.AttachTrackSplitMap(thumb, 0, 0, {.top = 30, .bottom = 30, .right = 4});
        Paint(thumb, kRed);

        corner = Control(5, ControlType::ResizeHandle, {.bottom = 0, .right = 0}, window.GetFrame());
        window.SetMinSize(corner, 150, 64);
        title = Control(9, ControlType::TitleBar, {.top = 0, .left = 0, .right = 0});
        title->rect.height = 14;
        Paint(title, {0.1f, 0.5f, 0.3f, 1});
        window.SetText(title, u"タイトル Title");
        Frame();
    }

    Part* Tied(Part* part, const JorSplitSides& sides) {
        window.AttachSplitMap(part, 0, 0, sides);
        return part;
    }
    CJORWND_COMPONENT* Control(int index, ControlType type, const JorSplitSides& sides, Part* linked = nullptr) {
        CJORWND_COMPONENT* control = AddControl(window, index, type, Rect(0, 0, 10, 10), linked);
        Paint(Tied(control, sides), {1, 0.8f, 0.2f, 1});
        return control;
    }
    void FillLog(int lines) {
        for (int i = 0; i < lines; ++i) log->m_Text.Append(JSTR::FormatWide(u"line %d 日本語のログ\n", i));
        Frame();
    }
    JorPoint At(const Part* part) const { return CentreOf(window, part); }
    void DragBy(const Part* part, JorPoint distance) { Drag(At(part), At(part) + distance); }

    CJorWindow& window = AddWindow(5, Rect(50, 60, 200, 160));
    Part *log, *input;
    CJORWND_COMPONENT *close, *minimise, *up, *down, *thumb, *corner, *title;
};

TEST_F(Controls, TheTitleBarShowsAnOutlineAndMovesTheWindowAtTheRelease) {
    AddWindow(0, Rect(300, 0, 20, 20));
    FillLog(25);
    Press({120, 65});
    EXPECT_EQ(manager->GetPriorityList().front(), window.GetId());
    MoveTo({220, 105});
    const gfx::Image dragging = Picture();
    test::KeepPicture(dragging, "window_dragged");
    EXPECT_TRUE(PixelIs(dragging, 300, 100, 0xFFFFFF));
    EXPECT_TRUE(PixelIs(dragging, 350, 200, 0xFFFFFF));
    EXPECT_EQ(FrameOf(window), Rect(50, 60, 200, 160));
    Release();
    EXPECT_EQ(FrameOf(window), Rect(150, 100, 200, 160));

    Drag({10, 10}, At(title));
    EXPECT_EQ(FrameOf(window), Rect(150, 100, 200, 160)) << "the press was elsewhere";
    DragBy(title, {140, -105});
    EXPECT_EQ(FrameOf(window), Rect(200, 0, 200, 160));
}

TEST_F(Controls, HandlesResizeBetweenTheLeastSizeAndTheView) {
    DragBy(corner, {30, 20});
    EXPECT_EQ(FrameOf(window), Rect(50, 60, 230, 180));
    EXPECT_EQ(log->rect, Rect(8, 20, 202, 140));
    EXPECT_TRUE(window.HandleEvents(WEVENT_CHANGED, window.GetFrame()));
    DragBy(corner, {500, 500});
    EXPECT_EQ(FrameOf(window), Rect(50, 60, 348, 238));
    DragBy(corner, {-300, -100});
    EXPECT_EQ(FrameOf(window), Rect(50, 60, 150, 138));

    Part* top = Control(6, ControlType::ResizeHandle, {.top = -6, .left = 0, .right = 0}, window.GetFrame());
    window.SetMinSize(top, Part::kNoLimit, 64);
    Frame();
    DragBy(top, {25, -100});
    EXPECT_EQ(FrameOf(window), Rect(50, 0, 150, 198));
    DragBy(top, {25, 250});
    EXPECT_EQ(FrameOf(window), Rect(50, 134, 150, 64));
}

TEST_F(Controls, ScrollButtonsStopAtTheEndsAndTheBarHidesWhenAllFits) {
    log->bOverscroll = false;
    FillLog(10);
    EXPECT_EQ(CountPixels(Picture(), 0xFF0000), 0);
    EXPECT_EQ(log->StatusNum, 1);

    FillLog(2);
    EXPECT_EQ(CountPixels(Picture(), 0xFF0000), 10 * (100 * 10 / 12));
    std::vector<int> lines;
    for (const Part* button : {up, down, down, down, up}) {
        Click(At(button));
        lines.push_back(window.GetStartLine(log));
    }
    EXPECT_THAT(lines, testing::ElementsAre(0, 1, 2, 2, 1));

    log->bOverscroll = true;
    window.Scroll(100, *log, {.overscroll = true});
    EXPECT_EQ(window.GetStartLine(log), 12);
    log->m_Text.Append(std::u16string(29, u'あ') + u"\n");
    window.ScrollTextToEnd(log);
    EXPECT_EQ(window.GetStartLine(log), 5) << "29 characters wrap to three lines";
}

TEST_F(Controls, TheThumbShowsAndDragsThePosition) {
    FillLog(390);
    EXPECT_EQ(thumb->rect, Rect(186, 30, 10, 2)) << "ten lines of 400, on a track of 100";
    window.SetStartLine(log, 203);
    Frame();
    EXPECT_EQ(thumb->rect.y, 80);

    Press(At(thumb));
    EXPECT_TRUE(window.HandleEvents(WEVENT_DRAG_START, thumb));
    Frame();
    EXPECT_EQ(window.GetStartLine(log), 203) << "only grabbed";
    MoveTo(At(thumb) + JorPoint{-90, -25});
    EXPECT_EQ(window.GetStartLine(log), 100);
    MoveTo({0, 299});
    EXPECT_EQ(thumb->rect, Rect(186, 128, 10, 2));
    EXPECT_EQ(window.GetStartLine(log), 390);
    Release();
    EXPECT_TRUE(window.HandleEvents(WEVENT_DRAG_END, thumb));
}

TEST_F(Controls, MinimisingLeavesTheTitleBarAndClosingRestores) {
    FillLog(25);
    CJorWindow& child = AddWindow(6, Rect(0, 0, 20, 20));
    child.SetParentWindow(window.GetId());
    child.SetPosition({220, 0});
    Paint(child.GetFrame(), kWhite);
    const gfx::Image whole = Picture();

    Click(At(minimise));
    EXPECT_EQ(FrameOf(window), Rect(50, 60, 200, 14));
    EXPECT_TRUE(window.HandleEvents(WEVENT_CHANGED, window.GetFrame()));
    EXPECT_GE(CountPixels(Picture(), 0), kWidth * kHeight - 200 * 14);
    Click(At(minimise));
    EXPECT_TRUE(Picture().pixels == whole.pixels);

    Click(At(minimise));
    Click(At(close));
    EXPECT_FALSE(window.IsOpened() || child.IsOpened() || window.IsMinimised());
    EXPECT_EQ(FrameOf(window), Rect(50, 60, 200, 160));
}

TEST_F(Controls, ASliderMapsItsTrackToItsRangeInEveryDirection) {
    Part* display = AddPart(window, PartKind::View, 1, Rect(120, 50, 40, 12));
    CJORWND_COMPONENT* slider = AddControl(window, 10, ControlType::Slider, {}, display);
    slider->fGaugeColor = {0, 1, 0, 1};
    slider->fGaugeWidth = 0.4f;
    const struct {
        SliderDirection direction;
        JorRect track;
        JorPoint knob, forwards, onGauge;
    } cases[] = {{SliderDirection::Up, Rect(20, 20, 10, 110), {20, 95}, {0, -50}, {25, 129}},
                 {SliderDirection::Right, Rect(20, 20, 110, 10), {45, 20}, {50, 0}, {20, 25}},
                 {SliderDirection::Down, Rect(20, 20, 10, 110), {20, 45}, {0, 50}, {25, 20}},
                 {SliderDirection::Left, Rect(20, 20, 110, 10), {95, 20}, {-50, 0}, {129, 25}}};
    for (const auto& [direction, track, knob, forwards, onGauge] : cases) {
        SCOPED_TRACE(static_cast<int>(direction));
        slider->iDirection = direction;
        slider->rect = Rect(20, 20, 10, 10);
        window.SetDragRange_Component_Slider(slider, track);
        window.SetSliderValue(slider, 110, 100, 140);
        EXPECT_EQ(slider->rect.Origin(), knob);
        const gfx::Image picture = Picture();
        EXPECT_EQ(CountPixels(picture, 0x00FF00), 4 * 30);
        EXPECT_TRUE(PixelIs(picture, 50 + onGauge.x, 60 + onGauge.y, 0x00FF00));

        DragBy(slider, forwards);
        EXPECT_EQ(display->m_Text.View(), u"130");
        DragBy(slider, forwards);
        EXPECT_EQ(slider->iValue, 140);
    }
}

TEST_F(Controls, AStepGoesPastAnEndOfTheRangeAndTheNextOneStartsFromInsideIt) {
    CJORWND_COMPONENT* slider = AddControl(window, 10, ControlType::Slider, Rect(20, 20, 10, 10));
    CJORWND_COMPONENT* more = AddControl(window, 11, ControlType::StepUp, Rect(40, 20, 10, 10), slider);
    CJORWND_COMPONENT* less = AddControl(window, 12, ControlType::StepDown, Rect(60, 20, 10, 10), slider);
    more->iStep = less->iStep = 4;
    window.SetDragRange_Component_Slider(slider, slider->rect);
    window.SetSliderValue(slider, 0, 5, 10);
    std::vector<int> values;
    for (const Part* button : {less, more, more, less}) {
        Click(At(button));
        values.push_back(slider->iValue);
    }
    EXPECT_THAT(values, testing::ElementsAre(1, 9, 13, 6));
    window.SetSliderValue(slider, 12, kSame, kSame, -20);
    EXPECT_EQ(slider->iValue, -10);
    window.SetSliderValue(slider, kSame, kSame, kSame, INT_MAX);
    EXPECT_EQ(slider->iValue, INT_MAX) << "from 5, as far as an int goes";
}

TEST_F(Controls, ASliderStaysInItsRangeEvenWhenThatOrItsTrackIsEmpty) {
    CJORWND_COMPONENT* slider = AddControl(window, 10, ControlType::Slider, Rect(20, 20, 10, 10));
    window.SetDragRange_Component_Slider(slider, slider->rect);
    window.SetSliderValue(slider, 0, 5, 10);
    window.SetSliderValue(slider, 12, kSame, kSame);
    EXPECT_EQ(slider->iValue, 10);

    DragBy(slider, {0, -20});
    EXPECT_EQ(slider->iValue, 5);
    window.SetDragRange_Component_Slider(slider, Rect(20, 20, 10, 100));
    window.SetSliderValue(slider, 3, 7, 7);
    EXPECT_EQ(slider->rect, Rect(20, 110, 10, 10));
    Frame();
}

TEST_F(Controls, AScrollBarNeedsItsPartToHaveASoundCountOfStatusesAndRoomForOneMore) {
    Part* target = AddPart(window, PartKind::View, 1, Rect(20, 20, 40, 40));
    CJORWND_COMPONENT* bar = AddControl(window, 10, ControlType::Plain, Rect(0, 0, 10, 10), target);
    const struct {
        int count;
        const char* stop;
    } cases[] = {{-1, "StatusNum が異常"}, {4, "親にセットできるステータスの最大数を超えています。拡張が必要"}};
    for (const auto& [count, stop] : cases) {
        SCOPED_TRACE(count);
        target->status = {};
        target->StatusNum = count;
        window.SetControlType(bar, ControlType::TextScrollUp);
        EXPECT_THAT(TakeStops(), OneStop(stop));
        EXPECT_EQ(target->StatusNum, count);
    }
    target->StatusNum = 3;
    window.SetControlType(bar, ControlType::ListScrollLeft);
    EXPECT_EQ(target->StatusNum, 4);
    EXPECT_EQ(target->status[3].kind, ScrollKind::List);
    target->StatusNum = 0;
}

TEST_F(Controls, ARowDragShowsAnOutlineAndNeedsItsListBoxes) {
    CJORWND_COMPONENT* handle = AddControl(window, 10, ControlType::RowDragHandle, Rect(20, 30, 40, 12));
    AddPart(window, PartKind::ListBox, 0);
    handle->iDragListTo = 1;
    Press(At(handle));
    MoveTo(At(handle) + JorPoint{200, 0});
    EXPECT_TRUE(PixelIs(Picture(), 280, 90, 0xFFFFFF));
    Release();
    EXPECT_EQ(handle->rect, Rect(20, 30, 40, 12));
    EXPECT_THAT(TakeStops(), OneStop("未作成のリストボックス先"));
}

TEST_F(Controls, ASheetIsOpenWhileItsTabIsPressed) {
    CJorWindow& sheet = AddWindow(6, Rect(0, 0, 30, 30));
    sheet.SetParentWindow(window.GetId());
    CJORWND_COMPONENT* tab = AddControl(window, 10, ControlType::SheetTab, Rect(100, 140, 20, 10), log);
    tab->pSheetWindow = &sheet;
    window.SetPressMode(tab, PressMode::Tab);
    Press(At(tab));
    EXPECT_FALSE(sheet.IsOpened());
    Frame();
    EXPECT_TRUE(sheet.IsOpened());
    EXPECT_EQ(sheet.GetScreenPos(), (JorPoint{58, 80}));
    Release();
    Frame();
    EXPECT_FALSE(sheet.IsOpened());

    manager->DestroyWindow(6);
    Frame();
    EXPECT_THAT(TakeStops(), OneStop("シートコントロールに子ウインドウが"));
}

TEST_F(Controls, AnEditBoxTakesTextWhileItHasTheFocus) {
    window.SetMaxLength(input, 5);
    Type(u"no");
    Click(At(input));
    Type(u"a日本bcd");
    HitKey(key::kLeft);
    HitKey(key::kLeft);
    HitKey(key::kBackspace);
    EXPECT_EQ(input->m_Text.View(), u"a日bc");

    Click({390, 290});
    EXPECT_TRUE(window.IsEditBoxActive(input)) << "a click beside all windows";
    Click(At(up));
    EXPECT_FALSE(window.IsEditBoxActive(input));
    Type(u"no");
    Click(At(input));
    Type(u"語");
    HitKey(key::kEnter);
    EXPECT_EQ(window.GetCommittedString(input)->View(), u"a日語bc");
    Frame();
    EXPECT_EQ(input->m_Text.GetLength(), 0);
}

TEST_F(Controls, APasswordLooksLikeAsManyStarsAndCommitsItsOwnText) {
    window.SetEditText(input, u"***");
    const gfx::Image stars = Picture();
    window.SetEditText(input, u"a日b");
    EXPECT_FALSE(Picture().pixels == stars.pixels);
    static_cast<CJORWND_EDITBOX*>(input)->bPassword = true;
    EXPECT_TRUE(Picture().pixels == stars.pixels);

    window.ActivateEditBox(input);
    Frame();
    HitKey(key::kEnter);
    EXPECT_EQ(window.GetCommittedString(input)->View(), u"a日b");
}

TEST_F(Controls, TheCaretStaysInViewAndBlinksOnceTypingStops) {
    // A thin orange stroke, blended with the dark blue behind it.
    const auto caretShows = [this] { return CountPixels(Picture(), 0xB06010, 32) > 0; };
    Click(At(input));
    Type(u"0123456789abcdef");
    EXPECT_EQ(input->iStartColumn, 9) << "seven half-width characters and room for a full one, in 60 pixels";
    EXPECT_EQ(desktop.compositionPosition, (platform::Point{58 + 7 * 6, 203}));
    test::KeepPicture(Picture(), "window_typing");

    std::string shown;
    for (int frame = 2; frame < 50; ++frame) shown += caretShows() ? '_' : ' ';
    EXPECT_EQ(shown, std::string(27, '_') + std::string(10, ' ') + std::string(10, '_') + ' ');

    for (int i = 0; i < 10; ++i) HitKey(key::kLeft);
    EXPECT_EQ(input->iStartColumn, 6);
}

TEST_F(Controls, TypingHoldsTheKeyEventsUntilTwentyFramesPassWithoutIt) {
    const auto keyEvents = [this] {
        return window.HandleEvents(WEVENT_KEY_HOLD, input) && window.HandleEvents(WEVENT_KEY_DOWN, input);
    };
    Click(At(input));
    EXPECT_FALSE(keyEvents()) << "nothing typed yet";
    Type(u"a");
    std::string held;
    for (int frame = 0; frame < 22; ++frame, Frame()) held += keyEvents() ? 'k' : '.';
    EXPECT_EQ(held, std::string(20, 'k') + "..");
}

TEST_F(Controls, AMultiLineBoxScrollsToTheCaretAndAClickChoosesItsLine) {
    auto* box = static_cast<CJORWND_EDITBOX*>(AddPart(window, PartKind::EditBox, 1, Rect(20, 30, 100, 36)));
    box->bMultiLine = true;
    Click(At(box));
    Type(u"a\rb\rc\rd\re");
    EXPECT_EQ(box->iStartLine, 2);
    Click(At(box));
    Type(u"!");
    EXPECT_EQ(box->m_Text.View(), u"a\nb\nc\n!d\ne");
    for (int i = 0; i < 3; ++i) HitKey(key::kUp);
    EXPECT_EQ(box->iStartLine, 0);
}

}  // namespace
