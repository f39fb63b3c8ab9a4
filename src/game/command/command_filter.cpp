#include "game/command/command_filter.h"

#include "core/util/debug.h"

namespace {

/// Adjustments wait while the lag is at most this share of the rate.
constexpr float kAdjustmentGap = 0.5f;

float Quantise(float value, float quantum) {
    return std::trunc(value * quantum) / quantum + 0.0f;  // The sum turns -0 into 0.
}

/// Counts the stored repeat counter down; true while it lasts.
bool StillRepeats(std::uint32_t& counter) {
    if ((counter & 0xFFFF) == CommandValues::kRepeatForever) return true;
    if (static_cast<std::int16_t>(counter) <= 0) return false;
    --counter;
    return true;
}

bool OnlyAdjusts(const ZYN_COMMAND& command, const ZYN_COMMAND& last) {
    const CommandValues& a = command.values;
    const CommandValues& b = last.values;
    return command.mask == last.mask && a.motionState == b.motionState && a.action == b.action &&
           a.grabTarget == b.grabTarget && a.release == b.release && a.grabHands == b.grabHands;
}

bool IsRedundant(ZYN_COMMAND command, ZYN_COMMAND& last, const SendLoad& load) {
    command.values.repeat = last.values.repeat;
    if (command == last) return StillRepeats(last.values.repeat);
    if (load.rate <= 0.0f || load.lag > kAdjustmentGap * load.rate || !OnlyAdjusts(command, last)) return false;
    DebugTrace("アンクリティカル　カット");
    return true;
}

}  // namespace

bool CommandFilter::Pass(ZYN_COMMAND& command, float quantum, const SendLoad& load) {
    if (command.key.kind != ID_KEY_DOLL && command.key.kind != ID_KEY_OBSTACLE) {
        FatalStop("Map がない Keyのバグ");
        return false;
    }
    const auto last = lastSent_.find(command.key);
    if (last != lastSent_.end() && command.Has(command_bit::kRepeat)) {
        Vec3& direction = command.values.direction;
        direction = {Quantise(direction.x, quantum), Quantise(direction.y, quantum), Quantise(direction.z, quantum)};
        if (IsRedundant(command, last->second, load)) return false;
    }
    lastSent_[command.key] = command;
    return true;
}

const ZYN_COMMAND* CommandFilter::LastSent(ObjectKey key) const {
    const auto last = lastSent_.find(key);
    return last != lastSent_.end() ? &last->second : nullptr;
}
