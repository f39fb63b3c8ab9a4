#include "platform/audio/reverb.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/level.h"

namespace audio {
namespace {

struct Room {
    float size;          ///< Scales the comb delays.
    float decaySeconds;  ///< Until the tail has fallen by 60 dB.
};

constexpr std::array<Room, 8> kRooms{
    {{0.5F, 0.4F}, {0.7F, 0.7F}, {0.9F, 1.1F}, {1.0F, 1.5F}, {1.2F, 2.0F}, {1.5F, 2.9F}, {1.8F, 4.2F}, {2.2F, 7.0F}}};

// In frames. Primes, so that the echoes of the lines seldom coincide.
constexpr std::array<float, 4> kCombDelays{1433, 1669, 1907, 2111};
constexpr std::array<std::size_t, 2> kDiffuserDelays{251, 89};

constexpr float kDamping = 0.25F;
constexpr float kDiffusion = 0.6F;
/// Far below hearing, but keeps a dying tail out of the slow subnormal numbers.
constexpr float kNoiseFloor = 1e-12F;

}  // namespace

void Reverb::DelayLine::Push(float sample) {
    samples[at] = sample;
    if (++at == samples.size()) at = 0;
}

Reverb::Reverb(const ReverbSettings& settings) : wetGain_(LevelToGain(settings.roomLevel) / kCombDelays.size()) {
    const Room& room = kRooms[std::min<std::size_t>(settings.preset, kRooms.size() - 1)];
    for (std::size_t i = 0; i < combs_.size(); ++i) {
        const float delay = kCombDelays[i] * room.size;
        combs_[i].line.samples.resize(static_cast<std::size_t>(delay));
        combs_[i].feedback = std::pow(0.001F, delay / (room.decaySeconds * kOutputFormat.rate));
    }
    for (std::size_t i = 0; i < diffusers_.size(); ++i) diffusers_[i].samples.resize(kDiffuserDelays[i]);
}

Stereo Reverb::Process(Stereo dry) {
    const float input = (dry.left + dry.right) / 2 + kNoiseFloor;
    float wet = 0;
    for (Comb& comb : combs_) {
        const float echo = comb.line.Oldest();
        comb.lowPassed = echo + (comb.lowPassed - echo) * kDamping;
        comb.line.Push(input + comb.lowPassed * comb.feedback);
        wet += echo;
    }
    for (DelayLine& diffuser : diffusers_) {
        const float delayed = diffuser.Oldest();
        const float fedBack = wet + delayed * kDiffusion;
        diffuser.Push(fedBack);
        wet = delayed - fedBack * kDiffusion;
    }
    return {dry.left + wet * wetGain_, dry.right + wet * wetGain_};
}

}  // namespace audio
