#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/byte_source.h"
#include "platform/audio/riff.h"

namespace audio {

/// The format tags of a WAVE file that can be played.
enum class WaveEncoding : std::uint16_t {
    Pcm = 0x01,
    MsAdpcm = 0x02,
    ALaw = 0x06,
    MuLaw = 0x07,
    ImaAdpcm = 0x11,
    Gsm610 = 0x31,
    MpegLayer3 = 0x55,
};

/// How a compressed wave is stored, as its "fmt " chunk says.
struct CompressedFormat {
    WaveEncoding encoding{};
    std::uint32_t channels = 0;
    std::uint32_t blockSize = 0;
    std::span<const std::uint8_t> formatChunk;  ///< All of the chunk's contents, its extra bytes included.
};

/// Turns the data of a compressed wave into 16-bit PCM with the wave's channels and rate, from the start or from any
/// frame. It reads the data from the source as it goes.
class WaveDecoder {
public:
    /// Null for an encoding that is not decoded here and for a format that contradicts itself. The source must outlive
    /// the decoder; `data` is where the wave's "data" chunk lies in it.
    static std::unique_ptr<WaveDecoder> Open(ByteSource& source, RiffChunk data, const CompressedFormat& format);
    ~WaveDecoder();

    WaveDecoder(const WaveDecoder&) = delete;
    WaveDecoder& operator=(const WaveDecoder&) = delete;

    /// The frames that the data hold. A last block that is cut off counts for the frames that are there whole.
    std::uint64_t Frames() const { return frames_; }

    /// Continues at this frame, exactly: the next `Decode` gives what decoding from the start would give there.
    void Seek(std::uint64_t frame);
    /// The next frames, at most `frames` of them, as little-endian bytes: fewer at the end or after a failure.
    std::vector<std::uint8_t> Decode(std::uint32_t frames);

private:
    struct Codec;
    class Stream;

    WaveDecoder(ByteSource& source, RiffChunk data, const CompressedFormat& format, const Codec& codec);

    static const Codec* FindCodec(WaveEncoding encoding);

    std::uint64_t FramesIn(std::uint32_t bytes) const;
    std::uint32_t PaddedDataSize() const;
    void Restart();
    void Skip(std::uint64_t frames);

    ByteSource& source_;
    RiffChunk data_;
    const Codec& codec_;
    std::uint32_t channels_;
    std::uint32_t blockSize_;
    std::vector<std::uint8_t> head_;  ///< Of the whole wave that the library is given, up to the data.
    std::unique_ptr<Stream> stream_;
    std::uint64_t frames_ = 0;
    std::uint64_t position_ = 0;
};

}  // namespace audio
