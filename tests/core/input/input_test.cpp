#include <gmock/gmock.h>

#include "core/input/win_global_input.h"
#include "core/view/view_scale.h"
#include "platform/text/encoding.h"
#include "support/window/headless_window.h"

namespace {

using namespace platform;

class Input : public testing::Test {
protected:
    Input() {
        window.SetEventHandler([this](const WindowEvent& event) { input.HandleEvent(event); });
    }

    void Tap(KeyCode code, char16_t character = 0) {
        window.Dispatch(KeyPressed{code});
        if (character != 0) window.Dispatch(CharTyped{character});
        window.Dispatch(KeyReleased{code});
    }
    void Button(MouseButton button, ButtonAction action, Point at) {
        window.pointer = at;
        window.Dispatch(ButtonChanged{button, action, at});
    }
    std::string Text() const { return Cp932ToUtf8(input.GetText()); }

    HeadlessWindow window;
    WinGlobalInput input{window};
};

TEST_F(Input, HeldKeyPulsesAndShowsItsEdgesOnce) {
    window.Dispatch(KeyPressed{'A'});
    std::vector<int> pulses;
    for (int update = 1; update <= 16; ++update) {
        input.Update();
        const std::uint8_t flags = input.Status().keyFlags['A'];
        if (flags & 0x20) pulses.push_back(update);
        EXPECT_EQ(flags & ~0x20, update == 1 ? 0xD0 : 0x84);
    }
    EXPECT_THAT(pulses, testing::ElementsAre(1, 10, 13, 16));

    window.Dispatch(KeyReleased{'A'});
    input.Update();
    EXPECT_EQ(input.Status().keyFlags['A'], 0x1C);
}

TEST_F(Input, ClickBetweenTwoUpdatesIsSeenOnceAtItsPressPoint) {
    SetViewSizes({800, 600}, {400, 300});
    Button(MouseButton::Left, ButtonAction::Press, {10, 20});
    EXPECT_TRUE(window.pointerCaptured);
    Button(MouseButton::Left, ButtonAction::Release, {50, 60});
    EXPECT_FALSE(window.pointerCaptured);

    input.Update();
    EXPECT_TRUE(input.IsLeftPressed());
    EXPECT_EQ(input.GetMousePos(PointerUnits::Virtual), (Point{5, 10}));
    input.Update();
    EXPECT_TRUE(input.Status().left.dragEnded);
    EXPECT_EQ(input.GetLeftDragStart(PointerUnits::Client), (Point{10, 20}));
    input.Update();
    EXPECT_FALSE(input.GetLeftDragStart(PointerUnits::Client));
}

TEST_F(Input, RightButtonClicksWithinTwentyTwoPixels) {
    for (const int moved : {22, 23}) {
        Button(MouseButton::Right, ButtonAction::Press, {100, 100});
        input.Update();
        Button(MouseButton::Right, ButtonAction::Release, {78, 100 + moved});
        input.Update();
        EXPECT_EQ(input.IsRightClick(), moved == 22);
    }
}

TEST_F(Input, LosingTheFocusClearsEverything) {
    window.Dispatch(KeyPressed{key::kControl});
    window.Dispatch(WheelTurned{-120});
    Button(MouseButton::Left, ButtonAction::Press, {1, 1});
    input.Update();
    EXPECT_EQ(input.Status().wheelMove, -120);

    for (const bool focused : {false, true}) {
        window.Dispatch(FocusChanged{focused});
        input.Update();
        const InputStatus& status = input.Status();
        EXPECT_EQ(status.active, focused);
        EXPECT_FALSE(status.left.down || status.left.dragEnded || status.wheelMove || status.keyFlags[key::kControl]);
    }
}

TEST_F(Input, AButtonLetGoOverAMenuOrADialogDoesNotStayDown) {
    for (const WindowEvent& interruption : {WindowEvent(MenuOpened{}), {FocusChanged{false}}}) {
        Button(MouseButton::Right, ButtonAction::Press, {1, 1});
        input.Update();
        window.Dispatch(interruption);
        EXPECT_FALSE(window.pointerCaptured);

        window.Dispatch(FocusChanged{true});
        input.Update();
        EXPECT_FALSE(input.Status().right.down);
    }
}

TEST_F(Input, EnterShowsInExactlyTheNextFrameWhileKeysKeepComing) {
    Tap(key::kEnter, u'\r');
    input.Update();
    EXPECT_TRUE(input.WasEnterPressed());

    for (int i = 0; i < 6; ++i) Tap('A', u'a');
    input.Update();
    EXPECT_FALSE(input.WasEnterPressed());
    EXPECT_EQ(input.GetKeyCount(), 10);
    EXPECT_EQ(Text(), "") << "no edit box has allowed any length";
}

TEST_F(Input, JapaneseTextIsEditedByCharacterAndAnOverlongCommitIsDropped) {
    input.SetMaxLength(5);
    window.Dispatch(TextCommitted{u"表示ｱ"});
    Tap(key::kLeft);
    Tap(key::kBackspace, u'\b');
    Tap('X', u'x');
    window.Dispatch(CharTyped{u'あ'});
    EXPECT_EQ(Text(), "表xｱ");
    window.Dispatch(TextCommitted{u"三文字"});
    window.Dispatch(TextCommitted{u"二字"});
    Tap(key::kDelete);
    Tap(key::kDelete);
    EXPECT_EQ(Text(), "表x二字");

    input.SetCursor(4);
    EXPECT_EQ(input.GetCursor(), 3);
    input.SetText("\x95");
    EXPECT_EQ(input.GetCursor(), 1);

    input.ClearText();
    input.SetMaxLength(UcmInputLine::kNoLimit);
    window.Dispatch(TextCommitted{std::u16string(150, u'あ')});
    EXPECT_EQ(input.GetText().size(), 254U);
}

TEST_F(Input, ShiftEnterBreaksAMultilineTextAndArrowsCrossItsLines) {
    input.SetMaxLength(UcmInputLine::kNoLimit);
    input.SetMultiline(true);
    Tap('A', u'a');
    window.Dispatch(KeyPressed{key::kShift});
    Tap(key::kEnter, u'\r');
    window.Dispatch(TextCommitted{u"いろは"});
    Tap(key::kUp);
    input.Update();

    EXPECT_EQ(Text(), "a\nいろは");
    EXPECT_FALSE(input.WasEnterPressed());
    EXPECT_EQ(input.GetCursor(), 1);
    Tap(key::kDown);
    EXPECT_EQ(input.GetLineColumn(input.GetCursor()), (UcmInputLine::LineColumn{1, 1}));
}

TEST_F(Input, TellsTheInputMethodsModeAndKeepsTheChosenCandidateOnThePage) {
    EXPECT_EQ(input.GetImeModeText(), "A");
    window.Dispatch(CompositionChanged{{.text = u"にほn", .caret = 2}});
    EXPECT_EQ(Cp932ToUtf8(input.GetImeModeText()), "全あ");
    EXPECT_EQ(input.GetCompositionCursor(), 4);

    window.candidates = {.candidates = {u"一", u"二", u"三", u"四"}, .selection = 3, .pageSize = 2};
    input.DrawCandidateList(0, 0);
    EXPECT_EQ(window.candidates.pageStart, 2);

    input.SetImeEnabled(false);
    EXPECT_FALSE(input.IsImeOpen());
    EXPECT_TRUE(UcmInputLine::IsFullWidthKatakana(Utf8ToCp932("カタカナー")));
    EXPECT_FALSE(UcmInputLine::IsFullWidthKatakana(Utf8ToCp932("カな")));
}

}  // namespace
