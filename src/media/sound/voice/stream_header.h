#pragma once

#include <cstddef>
#include <cstdint>

enum class UvsoundStreamKind : std::uint32_t { Wave = 0, OggVorbis = 1 };

/// The head of a stream file, of which only three little-endian words have a meaning. A whole RIFF WAVE or Ogg Vorbis
/// file follows at `kDataOffset`.
struct UvsoundStreamHeader {
    static constexpr std::uint32_t kSize = 64;
    static constexpr std::size_t kLoopPointsOffset = 20;
    static constexpr std::size_t kKindOffset = 32;
    static constexpr std::uint32_t kDataOffset = 2048;

    /// In frames. They count only when neither is 0.
    struct LoopPoints {
        std::uint32_t start = 0;
        std::uint32_t end = 0;

        bool AreGiven() const { return start != 0 && end != 0; }
    };

    LoopPoints loop;
    UvsoundStreamKind kind = UvsoundStreamKind::Wave;
};
