// The real game's menus, used with the keys and the pointer as a player would.

#include <gtest/gtest.h>

#include <functional>

#include "support/content/installation.h"
#include "support/desktop/child_process.h"
#include "support/desktop/drop_down.h"
#include "support/desktop/xdotool.h"

namespace test {
namespace {

using namespace std::chrono_literals;

/// In the game window, below the menu bar and clear of the title's buttons.
constexpr int kGameX = 400;
constexpr int kGameY = 200;

class ZynplayMenu : public testing::Test {
protected:
    void SetUp() override {
        window = AwaitWindow("^ZYN DEMO$");
        ASSERT_NE(window, "");
    }

    Installation installation_;
    ChildProcess game{{ZYNPLAY, "lb", "rs", "cs", "lbp", "0", "rsp", "0"},
                      {.workingDirectory = installation_ / "QX", .log = installation_ / "log"}};
    std::string window;
};

TEST_F(ZynplayMenu, AltWithALetterOpensNoneAndOneClickOpensOneHoweverTheLastWasClosed) {
    ASSERT_TRUE(Xdotool("windowactivate --sync " + window + " key alt alt+f alt+c"));
    EXPECT_FALSE(AwaitDropDownMenu(true, 3s)) << "Alt with a letter opened a menu";

    const std::pair<const char*, std::function<bool()>> closings[] = {
        {"by choosing an item", [&] { return Xdotool("key Right Down Return").has_value(); }},
        {"by a click on the game", [&] { return ClickIn(window, kGameX, kGameY); }},
        {"with Escape", [&] { return Xdotool("key Escape").has_value(); }},
    };
    for (const auto& [closing, close] : closings) {
        ASSERT_TRUE(ClickFirstMenu(window) && AwaitDropDownMenu(true)) << closing;
        ASSERT_TRUE(close() && AwaitDropDownMenu(false)) << closing;

        ASSERT_TRUE(ClickFirstMenu(window));
        EXPECT_TRUE(AwaitDropDownMenu(true)) << "after closing it " << closing;
        EXPECT_FALSE(AwaitDropDownMenu(false, 2s))
            << "the click shut the menu that the pointer opened, after closing " << closing;
        ASSERT_TRUE(Xdotool("key Escape") && AwaitDropDownMenu(false));
    }

    ASSERT_TRUE(ChooseInGameMenu(window, "x"));
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
}  // namespace test
