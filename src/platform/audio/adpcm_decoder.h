#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace audio {

/// The format tags of a WAVE file that can be played.
enum class WaveEncoding : std::uint16_t { Pcm = 0x01, MsAdpcm = 0x02, ImaAdpcm = 0x11 };

/// Turns the blocks of an IMA or MS ADPCM wave into 16-bit PCM. Blocks stand alone: decoding may start at any.
class AdpcmDecoder {
public:
    /// `formatChunk` is the contents of the wave's "fmt " chunk, which the other arguments come from.
    /// Null for any other encoding and for a format that contradicts itself.
    static std::optional<AdpcmDecoder> Open(WaveEncoding encoding, std::uint32_t channels, std::uint32_t blockSize,
                                            std::span<const std::uint8_t> formatChunk);

    std::uint32_t BlockSize() const { return blockSize_; }
    std::uint32_t FramesPerBlock() const { return FramesInBlockOf(blockSize_); }
    /// The frames that this many bytes hold, those of a last, short block included.
    std::uint64_t FramesIn(std::uint64_t bytes) const;

    /// The `FramesIn(blocks.size())` frames as little-endian bytes; nothing on failure.
    std::vector<std::uint8_t> Decode(std::span<const std::uint8_t> blocks) const;

private:
    AdpcmDecoder() = default;

    std::uint32_t FramesInBlockOf(std::uint32_t bytes) const;
    std::vector<std::uint8_t> WrapInWave(std::span<const std::uint8_t> blocks) const;

    WaveEncoding encoding_{};
    std::uint32_t channels_ = 0;
    std::uint32_t blockSize_ = 0;
    std::vector<std::uint8_t> formatChunk_;
};

}  // namespace audio
