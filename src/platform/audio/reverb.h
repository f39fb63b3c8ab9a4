#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/pcm_format.h"

namespace audio {

struct ReverbSettings {
    std::uint32_t preset = 0;    ///< From 0, a small room, to 7, a cavern; higher numbers count as 7.
    std::int32_t roomLevel = 0;  ///< Of the reverberation, in hundredths of a decibel.
};

/// Adds the sound of a room at the output rate: parallel damped comb filters, diffused by all-pass filters.
class Reverb {
public:
    explicit Reverb(const ReverbSettings& settings);

    Stereo Process(Stereo dry);

private:
    struct DelayLine {
        std::vector<float> samples;
        std::size_t at = 0;

        float Oldest() const { return samples[at]; }
        void Push(float sample);
    };

    struct Comb {
        DelayLine line;
        float feedback = 0;
        float lowPassed = 0;
    };

    std::array<Comb, 4> combs_;
    std::array<DelayLine, 2> diffusers_;
    float wetGain_;
};

}  // namespace audio
