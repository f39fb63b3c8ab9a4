#include <gtest/gtest.h>

#include <functional>

#include "core/util/config_file.h"
#include "core/util/format.h"
#include "platform/os/file.h"
#include "support/content/installation.h"
#include "support/desktop/child_process.h"
#include "support/desktop/screenshot.h"
#include "support/desktop/xdotool.h"
#include "support/gfx/pictures.h"
#include "support/wait.h"

// The real program is seen only as a player sees it. Colours are judged by hue, which every quality keeps.

namespace test {
namespace {

constexpr std::chrono::seconds kPatience{120};

/// In the units of an 800 x 600 picture.
struct Area {
    int left, top, right, bottom;
};

constexpr Area kLogo{120, 60, 370, 150};
constexpr Area kStartButton{290, 375, 510, 410};
constexpr Area kExitButton{290, 490, 510, 525};
constexpr Area kQuitButton{290, 315, 510, 345};
constexpr Area kTimePlate{20, 20, 75, 40};
constexpr Area kTimeDigits{90, 15, 210, 45};
// As seen from the player's start.
constexpr Area kSky{0, 60, 800, 140};
constexpr Area kFigure{345, 360, 455, 540};
constexpr Area kShadow{440, 485, 485, 515};
constexpr Area kBall{640, 380, 690, 420};
constexpr Area kFloor{500, 440, 780, 500};

using Hue = bool (*)(const gfx::Color&);

bool Orange(const gfx::Color& c) {
    return c.r > 0.5f && c.g < 0.85f * c.r && c.b < 0.45f * c.r;
}

bool Teal(const gfx::Color& c) {
    return c.g > c.r + 0.15f && c.g > c.b;
}

bool Blue(const gfx::Color& c) {
    return c.b > c.r + 0.15f && c.b > c.g;
}

bool Sand(const gfx::Color& c) {
    return c.r > c.g && c.g > c.b + 0.05f && !Orange(c);
}

bool Dark(const gfx::Color& c) {
    return c.r < 0.6f;
}

/// The window at one moment: a picture of 4 : 3 below the menu bar.
struct View {
    std::vector<gfx::Color> Pixels(const Area& area) const {
        std::vector<gfx::Color> pixels;
        const int menuHeight = image.height - image.width * 3 / 4;
        for (int y = area.top; y < area.bottom && menuHeight > 0; ++y) {
            for (int x = area.left; x < area.right; ++x)
                pixels.push_back(image.At(x * image.width / 800, menuHeight + y * image.width / 800));
        }
        return pixels;
    }

    bool Has(const Area& area, Hue hue, float share) const {
        const std::vector<gfx::Color> pixels = Pixels(area);
        return std::ranges::count_if(pixels, hue) > share * pixels.size();
    }

    bool IsLit(const Area& button) const { return Has(button, Orange, 0.4f); }
    bool ShowsTitle() const { return Has(kLogo, Orange, 0.2f); }
    bool ShowsGame() const { return Has(kTimePlate, Teal, 0.3f) && Has(kSky, Blue, 0.3f); }
    bool ShowsTheStart() const {
        return ShowsGame() && Has(kFigure, Teal, 0.1f) && Has(kBall, Orange, 0.3f) && Has(kFloor, Sand, 0.7f);
    }
    bool ShowsTheShadow() const { return Has(kShadow, Dark, 0.3f); }

    gfx::Image image;
};

class Program : public testing::Test {
protected:
    void SetUp() override {
        window_ = AwaitWindow("ZYN DEMO");
        ASSERT_NE(window_, "");
        ASSERT_TRUE(Choose(kStartButton, "space", &View::ShowsTitle));
        ASSERT_TRUE(Await(&View::ShowsTheStart));
    }

    void TearDown() override {
        if (!HasFailure()) return;
        Keep("failure");
        ADD_FAILURE() << "The program wrote:\n" << platform::ReadTextFile(installation_ / "log").value_or("");
    }

    View Look() const { return {Screenshot(window_)}; }
    void Keep(std::string_view name) const { KeepPicture(Look().image, name); }

    bool Await(const std::function<bool(const View&)>& seen) {
        const auto look = [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return !program.Running() || seen(Look());
        };
        return WaitUntil(look, kPatience) && program.Running();
    }

    /// So that no picture from before a change is taken for one from after it.
    bool AwaitNewPictures() {
        for (int i = 0; i < 3; ++i) {
            const std::vector<gfx::Color> digits = Look().Pixels(kTimeDigits);
            if (!Await([&](const View& view) { return view.Pixels(kTimeDigits) != digits; })) return false;
        }
        return true;
    }

    bool Type(const std::string& keys) const {
        return Xdotool("windowactivate --sync " + window_ + " key " + keys).has_value();
    }

    bool ChooseInMenu(const std::string& keys) const { return ChooseInGameMenu(window_, keys); }

    /// A screen that is still opening takes no keys, so `key` is repeated until the button has the focus.
    bool Choose(const Area& button, const std::string& key, bool (View::*onScreen)() const) {
        const auto focused = [&](const View& view) {
            if ((view.*onScreen)() && !view.IsLit(button)) Type(key);
            return (view.*onScreen)() && view.IsLit(button);
        };
        return Await(focused) && Type("Return");
    }

    bool AwaitSetting(const char* key, int value) {
        const auto stored = [&](const View&) {
            return ConfigFile(installation_ / "QX/config.ini", "ZYN DEMO").Read(key) == std::to_string(value);
        };
        return Await(stored) && AwaitNewPictures();
    }

    bool SwitchShadows(bool on) { return ChooseInMenu("Right Return") && AwaitSetting("SHADOW", on); }

    bool RaiseQualityTo(int level) {
        if (!ChooseInMenu("Right v")) return false;
        const std::string dialog = AwaitWindow("画質設定");
        return Xdotool("windowactivate --sync " + dialog + " key Up Return") && AwaitSetting("QUALITY", level);
    }

    bool Resize(int width) {
        const gfx::Image before = Look().image;
        const int height = before.height + (width - before.width) * 3 / 4;
        return Xdotool(Format("windowmove %s 20 40 windowsize %s %d %d", window_.c_str(), window_.c_str(), width,
                              height)) &&
               Await([=](const View& view) { return view.image.width == width; }) && AwaitNewPictures();
    }

private:
    Installation installation_;
    std::string window_;

protected:
    ChildProcess program{{ZYNPLAY, "lb", "rs", "cs", "lbp", "0", "rsp", "0"},
                         {.workingDirectory = installation_ / "QX", .log = installation_ / "log"}};
};

TEST_F(Program, StartsAGameWalksQuitsToTheTitleAndExits) {
    ASSERT_TRUE(Xdotool("keydown Left"));
    EXPECT_TRUE(Await([](const View& view) { return view.ShowsGame() && !view.Has(kBall, Orange, 0.05f); }));
    ASSERT_TRUE(Xdotool("keyup Left"));

    ASSERT_TRUE(Type("q"));
    ASSERT_TRUE(Choose(kQuitButton, "Down", &View::ShowsGame));
    ASSERT_TRUE(Choose(kExitButton, "Down", &View::ShowsTitle));
    EXPECT_EQ(program.Wait(kPatience), 0);
}

TEST_F(Program, LosesNothingWhenShadowsQualityAndSizeChangeInPlay) {
    for (const bool on : {false, true}) {
        ASSERT_TRUE(SwitchShadows(on));
        ASSERT_TRUE(Await([=](const View& view) { return view.ShowsTheStart() && view.ShowsTheShadow() == on; }));
    }
    const auto showsAll = [](const View& view) { return view.ShowsTheStart() && view.ShowsTheShadow(); };
    Keep("quality_0");
    for (const int level : {1, 2, 3}) {
        ASSERT_TRUE(RaiseQualityTo(level)) << level;
        ASSERT_TRUE(Await(showsAll)) << level;
        Keep(Format("quality_%d", level));
    }
    for (const int width : {1024, 640}) {
        ASSERT_TRUE(Resize(width)) << width;
        ASSERT_TRUE(Await(showsAll)) << width;
        Keep(Format("width_%d", width));
    }

    ASSERT_TRUE(ChooseInMenu("x"));
    EXPECT_EQ(program.Wait(kPatience), 0);
}

}  // namespace
}  // namespace test
