#pragma once

#include <cstdint>

namespace audio {

/// Interleaved little-endian samples: unsigned at 8 bits, signed above.
struct PcmFormat {
    std::uint32_t channels = 0;
    std::uint32_t rate = 0;  ///< Frames per second.
    std::uint32_t bits = 0;  ///< Per sample.

    constexpr std::uint32_t FrameSize() const { return bits / 8 * channels; }
    constexpr std::uint8_t SilenceByte() const { return bits == 8 ? 0x80 : 0; }

    bool operator==(const PcmFormat&) const = default;
};

/// What the mixer renders.
inline constexpr PcmFormat kOutputFormat{.channels = 2, .rate = 48000, .bits = 16};

/// A pair of samples or of gains.
struct Stereo {
    float left = 0;
    float right = 0;
};

}  // namespace audio
