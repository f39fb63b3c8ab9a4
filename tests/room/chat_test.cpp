#include "game/command/global_chat.h"
#include "platform/text/encoding.h"
#include "room/room.h"
#include "support/gfx/pictures.h"
#include "ui2d/screens/chat_window.h"
#include "ui2d/screens/wseq_impl.h"
#include "ui2d/window/jor_window_manager.h"

namespace test {
namespace {

namespace key = platform::key;

class Chat : public Room {
protected:
    void SetUp() override { ASSERT_TRUE(Play(2)); }

    static CJorWindow& Window() { return *GetWSeq()->GetWindowManager()->GetWindow(CWSeqImpl::kChatWindowId); }
    static CJorWindow::Part* LogView() { return Window().GetPart(PartKind::View, 1); }
    static int Alpha() { return CJorWindow::GetUserValue(Window().GetPart(PartKind::View, 0)); }
    static JorRect Control(int index) { return Window().GetScreenRect(*Window().GetPart(PartKind::Component, index)); }
    /// Left, top, width and height.
    static std::array<int, 4> Place() {
        const JorRect rect = Window().GetScreenRect(*Window().GetFrame());
        return {rect.x, rect.y, rect.width, rect.height};
    }

    void Say(const std::u16string& line) {
        for (const char16_t character : line) own->Game().Window().Post(platform::TextCommitted{{character}});
        own->Game().RunFrames(2);
        own->Game().Tap(key::kEnter);
    }

    bool BothHave(const std::u16string& text) {
        return own->RunUntil([&] {
            return ChatWindow(Window()).Log().find(text) != std::u16string_view::npos &&
                   peers[0].ChatLog().find(platform::Utf16ToUtf8(text)) != std::string::npos;
        });
    }

    void Drag(JorPoint from, platform::Point by) {
        RunningGame& game = own->Game();
        game.MoveMouse({from.x, from.y});
        game.RunFrames(2);
        game.SetButton(platform::MouseButton::Left, true);
        game.RunFrames(2);
        game.MoveMouse({from.x + by.x, from.y + by.y});
        game.RunFrames(2);
        game.SetButton(platform::MouseButton::Left, false);
        game.RunFrames(2);
    }

    void Look(std::string_view name) {
        own->Game().Frame().drawFrames = true;
        own->Game().RunFrames(2);
        KeepPicture(own->Game().Picture(), name);
    }
};

TEST_F(Chat, ItTakesTheKeysAndCarriesWholeLinesToTheOtherPlayer) {
    EXPECT_EQ(Place(), (std::array{0, 330, 200, 270}));
    ASSERT_TRUE(own->RunUntil([] { return Alpha() == 50; }));
    own->Game().Tap(key::kTab);
    EXPECT_LT(Alpha(), 60);
    own->Game().RunFrames(40);
    EXPECT_EQ(Alpha(), 80);

    own->Game().Press(key::kUp);
    const auto walks = [] { return RoomPlayer::OwnDoll()->record.motionState == motion_state::kWalk; };
    ASSERT_TRUE(own->RunSteps(40));
    EXPECT_FALSE(walks());
    own->Game().Release(key::kUp);

    std::u16string line;
    while (line.size() < 64) line += u"表示のソースを能く見て下さい。あ";  // Some of its second bytes are backslashes.
    Say(line + u"余");
    EXPECT_TRUE(BothHave(u"：" + line + u"\n"));
    Say(u"前한後");
    EXPECT_TRUE(BothHave(u"後\n"));
    Look("room_chat");

    own->Game().Tap(key::kTab);
    ASSERT_TRUE(own->RunUntil([] { return Alpha() == 50; }, std::chrono::seconds(30)));
    own->Game().Press(key::kUp);
    EXPECT_TRUE(own->RunUntil(walks, std::chrono::seconds(30)));
    EXPECT_TRUE(AllAgree(30, Now()));
}

TEST_F(Chat, TheLogScrollsResizesAndForgetsItsOldestLines) {
    enum { kTopHandle, kRightHandle, kScrollUp };
    const std::u16string filler(1000, u'x');
    SendGlobalChat(u"first");
    ASSERT_TRUE(BothHave(u"first"));
    for (int i = 0; i < 40; ++i) {
        const std::u16string number = platform::Utf8ToUtf16(std::to_string(i));
        SendGlobalChat(filler + number);
        ASSERT_TRUE(BothHave(u"x" + number + u"\n"));
    }
    EXPECT_THAT(peers[0].ChatLog(), testing::Not(testing::HasSubstr("first")));
    EXPECT_LT(platform::Utf8ToUtf16(peers[0].ChatLog()).size(), ChatWindow::kLongestLog + 1100u);

    const int end = CJorWindow::GetStartLine(LogView());
    Drag(Control(kScrollUp).Centre(), {});
    EXPECT_THAT(CJorWindow::GetStartLine(LogView()), testing::AllOf(testing::Gt(0), testing::Lt(end)));

    Drag(Control(kTopHandle).Centre(), {0, -100});
    Drag(Control(kRightHandle).Centre(), {150, 0});
    EXPECT_EQ(Place(), (std::array{0, 230, 350, 370}));
    EXPECT_LT(CJorWindow::GetStartLine(LogView()), CJorWindow::CountPartTextLines(*LogView()));
    Look("room_chat_large");
    Drag(Control(kTopHandle).Centre(), {0, 365});
    Drag(Control(kRightHandle).Centre(), {-340, 0});
    EXPECT_EQ(Place(), (std::array{0, 536, 150, 64}));
}

}  // namespace
}  // namespace test
