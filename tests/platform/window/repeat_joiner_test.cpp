#include "platform/window/repeat_joiner.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Stroke = RepeatJoiner::Stroke;

/// What the window would tell the game, one word an event: "+X" a press, "*X" a repeat, "-X" a release.
class Keyboard {
public:
    void Press(char key, std::uint32_t time) {
        const RepeatJoiner::Press press = joiner_.OnPress(StrokeOf(key, time));
        if (press.letGo) Report('-', *press.letGo);
        Report(press.repeat ? '*' : '+', StrokeOf(key, time));
    }
    void Release(char key, std::uint32_t time) {
        if (const auto earlier = joiner_.OnRelease(StrokeOf(key, time))) Report('-', *earlier);
    }
    void Expire() {
        if (const auto held = joiner_.Expire()) Report('-', *held);
    }

    bool Holding() const { return joiner_.Holding(); }
    const std::vector<std::string>& Told() const { return told_; }

private:
    // Scan codes unlike the key codes, so that a mix-up of the two shows.
    static Stroke StrokeOf(char key, std::uint32_t time) {
        return {.scanCode = static_cast<std::uint32_t>(key) + 100, .time = time, .key = static_cast<KeyCode>(key)};
    }
    void Report(char what, const Stroke& stroke) {
        EXPECT_EQ(stroke.scanCode, stroke.key + 100u);
        told_.push_back({what, static_cast<char>(stroke.key)});
    }

    RepeatJoiner joiner_;
    std::vector<std::string> told_;
};

using testing::ElementsAre;

TEST(RepeatJoiner, JoinsAReleaseAndTheSameKeysPressOfThatMomentIntoARepeat) {
    Keyboard keyboard;
    keyboard.Press('X', 1000);
    keyboard.Release('X', 1500);
    EXPECT_TRUE(keyboard.Holding());
    keyboard.Press('X', 1500);
    keyboard.Release('X', 1540);
    keyboard.Press('X', 1541);  // The clock ticked between the two halves.
    EXPECT_FALSE(keyboard.Holding());
    keyboard.Expire();
    EXPECT_THAT(keyboard.Told(), ElementsAre("+X", "*X", "*X"));
}

TEST(RepeatJoiner, ReportsEveryOtherReleaseBeforeWhatFollowsIt) {
    struct Case {
        const char* what;
        void (*then)(Keyboard&);
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"the deadline", [](Keyboard& k) { k.Expire(); }, {"+X", "-X"}},
        {"a new press of the key", [](Keyboard& k) { k.Press('X', 1502); }, {"+X", "-X", "+X"}},
        {"a press stamped earlier", [](Keyboard& k) { k.Press('X', 1499); }, {"+X", "-X", "+X"}},
        {"another key's press", [](Keyboard& k) { k.Press('Y', 1500); }, {"+X", "-X", "+Y"}},
        {"another key's release, then the deadline",
         [](Keyboard& k) {
             k.Release('Y', 1500);
             k.Expire();
         },
         {"+X", "-X", "-Y"}},
        {"another key's release, then its repeat press",
         [](Keyboard& k) {
             k.Release('Y', 1500);
             k.Press('Y', 1500);
         },
         {"+X", "-X", "*Y"}},
    };
    for (const Case& c : cases) {
        Keyboard keyboard;
        keyboard.Press('X', 1000);
        keyboard.Release('X', 1500);
        c.then(keyboard);
        keyboard.Expire();
        EXPECT_EQ(keyboard.Told(), c.told) << "followed by " << c.what;
    }
}

TEST(RepeatJoiner, JoinsAcrossTheWrapOfTheDesktopsClock) {
    Keyboard keyboard;
    keyboard.Release('X', 0xFFFF'FFFF);
    keyboard.Press('X', 0);
    keyboard.Release('X', 0xFFFF'FFFF);
    keyboard.Press('X', 1);
    EXPECT_THAT(keyboard.Told(), ElementsAre("*X", "-X", "+X"));
}

TEST(RepeatJoiner, HoldsNothingAtFirstOrAfterTheDeadline) {
    Keyboard keyboard;
    keyboard.Expire();
    keyboard.Press('X', 1000);
    keyboard.Release('X', 1500);
    keyboard.Expire();
    keyboard.Expire();
    EXPECT_FALSE(keyboard.Holding());
    EXPECT_THAT(keyboard.Told(), ElementsAre("+X", "-X"));
}

}  // namespace
}  // namespace platform
