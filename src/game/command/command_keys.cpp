#include "game/command/command_keys.h"

#include <span>

namespace {

using platform::KeyCode;
namespace key = platform::key;

// In the order of the move bits.
constexpr std::array<KeyCode, 4> kArrows{key::kUp, key::kDown, key::kLeft, key::kRight};
constexpr std::array<KeyCode, 4> kLetters{'W', 'S', 'A', 'D'};

constexpr std::array<KeyCode, 10> kActionKeys{'Z', 'X', 'C', 'V', '5', '6', '7', '8', '9', '0'};
enum ActionKey : int { kGrab = 0, kJump = 1, kKick = 2, kRoll = 3, kCancel = 4 };

/// The id of each group's first chain; the group has one for each of its keys.
enum ChainId : int {
    kArrowPress = 1,
    kArrowRelease = 5,
    kArrowDoubleTap = 9,
    kLetterPress = 13,
    kLetterRelease = 17,
    kLetterDoubleTap = 21,
    kControlHeld = 25,
    kControlPress = 26,
    kSpacePress = 27,
    kActionHeld = 28,
    kActionPress = 38,
    kActionRelease = 48,
};

using Pattern = std::vector<KeyTest>;

// clang-format off
Pattern Held(KeyCode k) { return {KeyTest::Down(k)}; }
Pattern Press(KeyCode k) { return {KeyTest::Down(k), KeyTest::Up(k)}; }
Pattern Release(KeyCode k) { return {KeyTest::Up(k), KeyTest::Down(k)}; }
Pattern LastRelease(KeyCode k) { return {KeyTest::NoKey(), KeyTest::Down(k)}; }
Pattern DoubleTap(KeyCode k) { return {KeyTest::Down(k), KeyTest::NoKey(), KeyTest::Down(k), KeyTest::NoKey()}; }
// clang-format on

std::vector<KeyChain> MakeChains() {
    std::vector<KeyChain> chains;
    const auto add = [&](int id, std::span<const KeyCode> keys, Pattern (*pattern)(KeyCode)) {
        for (const KeyCode k : keys) chains.push_back({id++, pattern(k)});
    };
    add(kArrowPress, kArrows, Press);
    add(kArrowRelease, kArrows, LastRelease);
    add(kArrowDoubleTap, kArrows, DoubleTap);
    add(kLetterPress, kLetters, Press);
    add(kLetterRelease, kLetters, LastRelease);
    add(kLetterDoubleTap, kLetters, DoubleTap);
    chains.push_back({kControlHeld, Held(key::kControl)});
    chains.push_back({kControlPress, Press(key::kControl)});
    chains.push_back({kSpacePress, Press(key::kSpace)});
    add(kActionHeld, kActionKeys, Held);
    add(kActionPress, kActionKeys, Press);
    add(kActionRelease, kActionKeys, Release);
    return chains;
}

}  // namespace

CommandKeyMng MakeCommandKeyMng() {
    // Recordings depend on this order.
    // clang-format off
    return CommandKeyMng({key::kUp, key::kDown, key::kLeft, key::kRight, key::kControl, key::kSpace,
                          '1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
                          'Z', 'X', 'C', 'V', 'W', 'S', 'A', 'D'},
                         MakeChains());
    // clang-format on
}

CommandKeys ReadCommandKeys(const CommandKeyMng& keys) {
    const auto isDown = [&](KeyCode k) {
        return keys.TestKey(keys.History(0), KeyTest::Down(k)) == CommandKeyMng::Match::Yes;
    };
    const auto now = [&](int group, int index) { return keys.MatchChain(false, group + index); };
    const auto lately = [&](int group, int index) { return keys.MatchChain(true, group + index); };

    CommandKeys result;
    for (int i = 0; i < std::ssize(kArrows); ++i) {
        if (isDown(kArrows[i]) || isDown(kLetters[i])) result.moveBits |= 1U << i;
        result.movePressed |= now(kArrowPress, i) || now(kLetterPress, i);
        result.doubleTap |= lately(kArrowDoubleTap, i) || lately(kLetterDoubleTap, i);
    }
    for (int i = 0; i < std::ssize(kActionKeys); ++i) {
        result.otherKey |= now(kActionHeld, i) || now(kActionRelease, i);
    }
    result.grabPressed = now(kActionPress, kGrab);
    result.jumpPressed = now(kActionPress, kJump);
    result.jumpReleased = now(kActionRelease, kJump);
    result.kickPressed = now(kActionPress, kKick);
    result.rollPressed = now(kActionPress, kRoll);
    result.cancelPressed = now(kActionPress, kCancel);
    return result;
}
