#include "physics/scene/input/scene_input_state.h"

#include <utility>

namespace {

constexpr std::uint8_t kDownBits = 0xF0;

/// The virtual-key code of each `SceneKey`, from the lowest bit up.
constexpr std::uint8_t kKeyCodes[] = {
    0x10, 0x0D,                                      // Shift, Return
    0x26, 0x27, 0x28, 0x25,                          // Up, Right, Down, Left
    'A',  'Z',  'S',  'X',  'D',  'C',  'F',  'V',   //
    0x2E, 0x2D, 0x23, 0x24,                          // Delete, Insert, End, Home
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77,  // F1 to F8
};

std::function<SceneInputState::Keyboard()> keyboardSource;

}  // namespace

void SceneInputState::SetKeyboardSource(std::function<Keyboard()> source) {
    keyboardSource = std::move(source);
}

void SceneInputState::Update() {
    previousKeyboard_ = std::exchange(keyboard_, keyboardSource ? keyboardSource() : Keyboard{});
    previous_ = std::exchange(current_, 0);
    for (std::size_t bit = 0; bit < std::size(kKeyCodes); ++bit) {
        if (keyboard_[kKeyCodes[bit]] & kDownBits) current_ |= SceneKeys{1} << bit;
    }
}
