#pragma once

#include <cmath>
#include <cstdint>

namespace audio {

/// Levels are in hundredths of a decibel; this one and all below it are silent.
inline constexpr std::int32_t kSilentLevel = -10000;

/// The factor that a level stands for; never above 1.
inline float LevelToGain(std::int32_t level) {
    if (level <= kSilentLevel) return 0;
    return level >= 0 ? 1 : std::pow(10.0F, static_cast<float>(level) / 2000);
}

}  // namespace audio
