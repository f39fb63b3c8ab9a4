#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <numeric>
#include <thread>

#include "platform/window/glyph.h"
#include "platform/window/toolkit.h"
#include "support/wait.h"

namespace platform {
namespace {

using testing::ElementsAre;

class DesktopWindow : public testing::Test {
protected:
    void SetUp() override {
        using Kind = MenuItem::Kind;
        ASSERT_TRUE(toolkit);
        const Menu menu{"環境設定(&C)",
                        {{Kind::Check, 1, "影"}, {}, {Kind::Command, 2, "削除"}, {Kind::Check, 3, "サウンド", true}}};
        Open({.title = "試験", .menus = {menu}});
    }

    void Open(const WindowOptions& options) {
        window.reset();
        events.clear();
        window = OpenWindow(options);
        window->SetEventHandler([this](const WindowEvent& event) { events.push_back(event); });
        ASSERT_TRUE(Until([&] { return window->HasFocus() && !All<Exposed>().empty(); }));
    }

    bool Until(auto condition) {
        return WaitUntil([&] {
            window->ProcessEvents(false);
            return condition();
        });
    }

    template <typename Event>
    std::vector<Event> All() const {
        std::vector<Event> found;
        for (const WindowEvent& event : events) {
            if (const auto* match = std::get_if<Event>(&event)) found.push_back(*match);
        }
        return found;
    }

    static void Xdotool(const std::string& commands) { ASSERT_EQ(std::system(("xdotool " + commands).c_str()), 0); }
    /// Where the window is on the screen, menu bar included: x, y, width, height.
    static std::array<int, 4> WindowGeometry() {
        std::array<int, 4> geometry{};
        FILE* out = popen("xwininfo -id $(xdotool getactivewindow)", "r");
        char line[128];
        while (out && std::fgets(line, sizeof line, out)) {
            std::sscanf(line, " Absolute upper-left X: %d", &geometry[0]);
            std::sscanf(line, " Absolute upper-left Y: %d", &geometry[1]);
            std::sscanf(line, " Width: %d", &geometry[2]);
            std::sscanf(line, " Height: %d", &geometry[3]);
        }
        if (out) pclose(out);
        return geometry;
    }
    /// With a click on its title: Alt with its letter opens none.
    static void OpenMenu() { Xdotool("getactivewindow mousemove --window %1 20 10 click 1"); }

    std::unique_ptr<Toolkit> toolkit = Toolkit::Start("window_test");
    std::unique_ptr<Window> window;
    std::vector<WindowEvent> events;
};

TEST_F(DesktopWindow, GivesTheGameEveryKey) {
    Xdotool("key Tab Return Escape Left KP_Add Alt_L a alt+c keydown x");
    ASSERT_TRUE(Until([&] { return window->Keys()['X']; }));

    std::vector<int> pressed;
    for (const KeyPressed& press : All<KeyPressed>()) {
        if (!press.repeat) pressed.push_back(press.key);
    }
    EXPECT_THAT(pressed, ElementsAre(0x09, 0x0D, 0x1B, 0x25, 0x6B, 0x12, 'A', 0x12, 'C', 'X'));
    EXPECT_TRUE(All<MenuOpened>().empty()) << "Alt opened the menu";
    std::u16string typed;
    for (const CharTyped& event : All<CharTyped>()) typed += event.character;
    EXPECT_TRUE(typed.starts_with(u"\t\r\x1B+ax"));

    EXPECT_TRUE(window->TakeKeyActivity('A'));
    EXPECT_FALSE(window->TakeKeyActivity('A'));

    ASSERT_TRUE(Until([&] { return All<KeyPressed>().back().repeat; }));
    EXPECT_EQ(All<KeyReleased>().back().key, 'C') << "auto-repeat let the key go";
    Xdotool("keyup x");
    EXPECT_TRUE(Until([&] { return !window->Keys()['X']; }));
}

TEST_F(DesktopWindow, KnowsAKeyByItsPlaceWhenShiftRenamesIt) {
    Xdotool("keydown Shift_L keydown 1 keyup Shift_L");
    EXPECT_TRUE(Until([&] { return window->Keys()['1'] && !window->Keys()[key::kShift]; }));
    Xdotool("keyup 1");
    EXPECT_TRUE(Until([&] { return !window->Keys()['1']; }));
}

TEST_F(DesktopWindow, ReportsClicksAndTheWheelOverItsDrawingSurface) {
    ASSERT_TRUE(window->Surface().MakeCurrent());
    EXPECT_EQ(window->ClientSize(), (Extent{800, 600}));
    EXPECT_EQ(window->Surface().Size(), (Extent{800, 600}));

    Xdotool("mousemove 640 480 click --repeat 2 --delay 10 1 mousemove_relative 30 20 click 3 click 4");
    ASSERT_TRUE(Until([&] { return !All<WheelTurned>().empty(); }));
    EXPECT_EQ(All<WheelTurned>()[0].delta, 120);

    const auto changes = All<ButtonChanged>();
    std::vector<ButtonAction> actions;
    for (const ButtonChanged& change : changes) actions.push_back(change.action);
    using enum ButtonAction;
    ASSERT_THAT(actions, ElementsAre(Press, Release, DoubleClick, Release, Press, Release));
    EXPECT_EQ(changes[4].button, MouseButton::Right);
    EXPECT_EQ(changes[4].position, (Point{changes[0].position.x + 30, changes[0].position.y + 20}));
    EXPECT_EQ(changes[4].position, window->PointerPosition());
}

TEST_F(DesktopWindow, MenuSkipsGrayedAndRemovedItemsAndGivesTheKeysBack) {
    window->GrayMenuItem(1, true);
    window->RemoveMenuItem(2);
    OpenMenu();
    ASSERT_TRUE(Until([&] { return !All<MenuOpened>().empty(); }));
    Xdotool("key Down Return");
    ASSERT_TRUE(Until([&] { return !All<MenuCommand>().empty(); }));
    EXPECT_EQ(All<MenuCommand>()[0].id, 3);
    EXPECT_TRUE(window->MenuState(3).checked);

    OpenMenu();
    ASSERT_TRUE(Until([&] { return All<MenuOpened>().size() == 2; }));
    Xdotool("key Escape");
    ASSERT_TRUE(Until([&] { return All<MenuClosed>().size() == 2; }));
    window->ProcessEvents(false);
    Xdotool("keydown z");
    EXPECT_TRUE(Until([&] { return window->Keys()['Z']; }));
}

TEST_F(DesktopWindow, TakesTheCorrectedSizeAndFillsTheScreen) {
    Open({.title = "試験", .heldRatio{4, 3}});
    window->SetEventHandler([this](const WindowEvent& event) {
        events.push_back(event);
        if (const auto* sizing = std::get_if<Sizing>(&event)) {
            sizing->area->bottom = sizing->area->top + sizing->area->Width() * 3 / 4;
        }
    });
    const auto reported = [&](Extent size) {
        return Until([&] { return !All<Resized>().empty() && All<Resized>().back().size == size; });
    };
    Xdotool("getactivewindow windowsize 400 500");
    EXPECT_TRUE(reported({400, 300}));

    const DisplayMode desktop = window->Displays().at(0).desktopMode;
    window->SetFullScreen(0);
    EXPECT_TRUE(reported({desktop.width, desktop.height}));
    window->SetFullScreen(std::nullopt);
    EXPECT_TRUE(reported({400, 300}));
}

TEST_F(DesktopWindow, DesktopHoldsTheShapeWhileTheEdgeIsDraggedAndSaysWhenTheDragEnds) {
    // With a menu bar above the client area, whose height the desktop must leave out of the ratio.
    Open({.title = "試験", .heldRatio{4, 3}, .menus = {{"環境設定(&C)", {{MenuItem::Kind::Command, 1, "影"}}}}});
    const auto [x, y, width, height] = WindowGeometry();
    ASSERT_GT(width, 0);
    const auto is4To3 = [&] {
        const Extent size = window->ClientSize();
        return size.width * 3 == size.height * 4;
    };

    // The right edge, dragged far to the left: without the hints the client area would be 440 x 600.
    Xdotool("mousemove " + std::to_string(x + width) + " " + std::to_string(y + height / 2) + " mousedown 1");
    for (int step = 1; step <= 6; ++step) {
        Xdotool("mousemove_relative -- -60 0 sleep 0.05");
        window->ProcessEvents(false);
    }
    ASSERT_TRUE(Until([&] { return window->ClientSize().width < 500; }));
    EXPECT_TRUE(is4To3()) << window->ClientSize().width << " x " << window->ClientSize().height;
    ASSERT_EQ(All<SizingStarted>().size(), 1u);
    // The button is still down, however long the pointer rests.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    window->ProcessEvents(false);
    EXPECT_TRUE(All<SizingEnded>().empty());
    EXPECT_TRUE(All<Resized>().empty());

    Xdotool("mouseup 1");
    ASSERT_TRUE(Until([&] { return !All<Resized>().empty(); }));
    EXPECT_EQ(All<SizingEnded>().size(), 1u);
    EXPECT_TRUE(is4To3());
    EXPECT_EQ(All<Resized>().back().size, window->ClientSize());
}

TEST_F(DesktopWindow, PausedLoopRunsNoFrameAndWakesForAnotherThreadsClose) {
    int frames = 0;
    window->SetEventHandler([this](const WindowEvent& event) {
        if (std::holds_alternative<CloseRequested>(event)) window->Close();
    });
    std::jthread closer;
    window->StartTimer(std::chrono::milliseconds(10), [&] {
        if (frames < 3) return;
        window->StopTimer();
        closer = std::jthread([this] { window->PostClose(); });
    });
    window->Run([&] { return frames < 3; }, [&] { ++frames; });
    EXPECT_EQ(frames, 3);
}

TEST(Glyph, IsFixedPitchAndHeavierInBold) {
    const auto ink = [](const Glyph& glyph) {
        return std::accumulate(glyph.coverage.begin(), glyph.coverage.end(), 0);
    };
    const Glyph kanji = RasterizeGlyph(u'田', {.height = 18}, 32, 32);
    EXPECT_EQ(kanji.advance, 18);
    EXPECT_EQ(RasterizeGlyph(u'i', {.height = 18}, 32, 32).advance, 9);
    EXPECT_EQ(ink(RasterizeGlyph(u' ', {.height = 18}, 32, 32)), 0);
    EXPECT_GT(ink(RasterizeGlyph(u'田', {.height = 18, .bold = true}, 32, 32)), ink(kanji) * 5 / 4);

    for (int i = 0; i < 32 * 32; ++i) {
        const bool inItsSquare = i % 32 >= 7 && i % 32 < 25 && i / 32 < 18;
        EXPECT_TRUE(inItsSquare || kanji.coverage[i] == 0) << i;
    }
}

}  // namespace
}  // namespace platform
