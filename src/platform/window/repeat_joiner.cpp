#include "platform/window/repeat_joiner.h"

#include <utility>

namespace platform {
namespace {

/// The release and the press of one repeat carry the same time; a clock tick between them is allowed for.
constexpr std::uint32_t kRepeatPairSpread = 1;

bool ArePair(const RepeatJoiner::Stroke& release, const RepeatJoiner::Stroke& press) {
    // Unsigned, so that a press stamped before the release is far away, also across the clock's wrap.
    return press.scanCode == release.scanCode && press.time - release.time <= kRepeatPairSpread;
}

}  // namespace

std::optional<RepeatJoiner::Stroke> RepeatJoiner::OnRelease(const Stroke& release) {
    return std::exchange(held_, release);
}

RepeatJoiner::Press RepeatJoiner::OnPress(const Stroke& press) {
    if (held_ && ArePair(*held_, press)) {
        held_.reset();
        return {.repeat = true};
    }
    return {.letGo = Expire()};
}

std::optional<RepeatJoiner::Stroke> RepeatJoiner::Expire() {
    return std::exchange(held_, std::nullopt);
}

}  // namespace platform
