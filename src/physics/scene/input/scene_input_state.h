#pragma once

#include <array>
#include <cstdint>
#include <functional>

/// A set of the keys that scene files can name.
using SceneKeys = std::uint32_t;

// clang-format off
enum SceneKey : SceneKeys {
    kSceneKeyShift = 1u << 0,   kSceneKeyReturn = 1u << 1,
    kSceneKeyUp = 1u << 2,      kSceneKeyRight = 1u << 3,   kSceneKeyDown = 1u << 4, kSceneKeyLeft = 1u << 5,
    kSceneKeyA = 1u << 6,       kSceneKeyZ = 1u << 7,       kSceneKeyS = 1u << 8,    kSceneKeyX = 1u << 9,
    kSceneKeyD = 1u << 10,      kSceneKeyC = 1u << 11,      kSceneKeyF = 1u << 12,   kSceneKeyV = 1u << 13,
    kSceneKeyDelete = 1u << 14, kSceneKeyInsert = 1u << 15, kSceneKeyEnd = 1u << 16, kSceneKeyHome = 1u << 17,
    kSceneKeyF1 = 1u << 18,  ///< F2 to F8 follow.
};
// clang-format on

/// A scene's own snapshot of the keyboard, taken once in every simulation step.
///
/// It is the local keyboard: whatever depends on it differs between the players of a networked game.
class SceneInputState {
public:
    /// One byte for each virtual-key code. A key is down if any of its four high bits is set.
    using Keyboard = std::array<std::uint8_t, 256>;

    /// Says, for all scenes, where the keyboard is read. Without a source no key is ever down.
    static void SetKeyboardSource(std::function<Keyboard()> source);

    void Update();

    SceneKeys Current() const { return current_; }
    SceneKeys Previous() const { return previous_; }
    /// The keys that went down at this step.
    SceneKeys Pressed() const { return current_ & ~previous_; }
    bool IsAnyHeld(SceneKeys keys) const { return (current_ & keys) != 0; }

    const Keyboard& CurrentKeyboard() const { return keyboard_; }
    const Keyboard& PreviousKeyboard() const { return previousKeyboard_; }

private:
    SceneKeys current_ = 0;
    SceneKeys previous_ = 0;
    Keyboard keyboard_{};
    Keyboard previousKeyboard_{};
};
