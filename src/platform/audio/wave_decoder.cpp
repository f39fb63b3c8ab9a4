#include "platform/audio/wave_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace audio {
namespace {

using FramesInBlock = std::uint64_t (*)(std::uint32_t bytes, std::uint32_t blockSize, std::uint32_t channels);

/// An ADPCM block starts with a head for each channel, which holds its first frames; 4-bit samples follow.
template <std::uint32_t kHeadSize, std::uint32_t kHeadFrames, std::uint32_t kRunSize>
std::uint64_t AdpcmFramesIn(std::uint32_t bytes, std::uint32_t, std::uint32_t channels) {
    if (bytes < kHeadSize * channels) return 0;
    std::uint32_t body = bytes - kHeadSize * channels;
    // A channel's samples come in runs of this many bytes between those of the others; 0 when they alternate.
    if (kRunSize != 0) body -= body % (kRunSize * channels);
    return kHeadFrames + std::uint64_t{body} * 2 / channels;
}

std::uint64_t ByteSampleFramesIn(std::uint32_t bytes, std::uint32_t, std::uint32_t channels) {
    return bytes / channels;
}

/// A GSM block is two frames of the codec, 160 samples each, which only decode whole.
constexpr std::uint32_t kGsmBlockSize = 65;
constexpr std::uint32_t kGsmBlockFrames = 320;

std::uint64_t GsmFramesIn(std::uint32_t bytes, std::uint32_t blockSize, std::uint32_t) {
    return blockSize == kGsmBlockSize && bytes == kGsmBlockSize ? kGsmBlockFrames : 0;
}

/// A layer 3 stream declares its own length, which proves nothing. A block of it is no shorter than its 4-byte head and
/// 17 bytes of side information (MPEG-1 mono, 1152 frames; MPEG-2 has 9 bytes for 576), so a byte holds at most this
/// many frames.
constexpr std::uint64_t kMpegMostFramesPerByte = 1152 / (4 + 17) + 1;

constexpr std::uint32_t kDecodedSampleSize = 2;
constexpr std::uint32_t kSkippedFramesAtATime = 4096;

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendChunkHead(std::vector<std::uint8_t>& out, std::string_view id, std::uint32_t size) {
    out.insert(out.end(), id.begin(), id.end());
    AppendU32(out, size);
}

constexpr std::uint32_t PaddedToWord(std::uint32_t size) {
    return size + size % 2;
}

}  // namespace

struct WaveDecoder::Codec {
    WaveEncoding encoding;
    int libraryName;
    /// Whether the library's own seek lands where decoding from the start would; else a seek decodes up to the frame.
    bool seeksExactly;
    /// The frames that the first bytes of a block hold; null where the data has no blocks of a fixed size.
    FramesInBlock framesInBlock;
};

const WaveDecoder::Codec* WaveDecoder::FindCodec(WaveEncoding encoding) {
    static constexpr std::array kCodecs{
        Codec{WaveEncoding::ImaAdpcm, SF_FORMAT_IMA_ADPCM, true, AdpcmFramesIn<4, 1, 4>},
        Codec{WaveEncoding::MsAdpcm, SF_FORMAT_MS_ADPCM, true, AdpcmFramesIn<7, 2, 0>},
        Codec{WaveEncoding::MuLaw, SF_FORMAT_ULAW, true, ByteSampleFramesIn},
        Codec{WaveEncoding::ALaw, SF_FORMAT_ALAW, true, ByteSampleFramesIn},
        Codec{WaveEncoding::Gsm610, SF_FORMAT_GSM610, false, GsmFramesIn},
        Codec{WaveEncoding::MpegLayer3, SF_FORMAT_MPEG_LAYER_III, false, nullptr},
    };
    const auto codec = std::ranges::find(kCodecs, encoding, &Codec::encoding);
    return codec != kCodecs.end() ? &*codec : nullptr;
}

/// The library reading a wave of its own: `head`, then the data from the source, then zeros up to `size`. The wave is
/// rebuilt so that only the chunks that were checked reach the library.
class WaveDecoder::Stream {
public:
    static std::unique_ptr<Stream> Open(ByteSource& source, RiffChunk data, std::span<const std::uint8_t> head,
                                        std::uint32_t dataSize) {
        auto stream = std::unique_ptr<Stream>(new Stream(source, data, head, dataSize));
        stream->sound_ = sf_open_virtual(&stream->io_, SFM_READ, &stream->info_, stream.get());
        return stream->sound_ ? std::move(stream) : nullptr;
    }
    ~Stream() {
        if (sound_) sf_close(sound_);
    }

    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    int Channels() const { return info_.channels; }
    int LibraryName() const { return info_.format & SF_FORMAT_SUBMASK; }
    std::uint64_t Frames() const { return static_cast<std::uint64_t>(std::max<sf_count_t>(info_.frames, 0)); }

    bool Seek(std::uint64_t frame) {
        return info_.seekable &&
               sf_seek(sound_, static_cast<sf_count_t>(frame), SEEK_SET) == static_cast<sf_count_t>(frame);
    }
    std::uint64_t Read(std::span<short> samples) {
        const auto frames = static_cast<sf_count_t>(samples.size()) / info_.channels;
        return static_cast<std::uint64_t>(std::max<sf_count_t>(sf_readf_short(sound_, samples.data(), frames), 0));
    }

private:
    Stream(ByteSource& source, RiffChunk data, std::span<const std::uint8_t> head, std::uint32_t dataSize)
        : source_(source), data_(data), head_(head), size_(static_cast<sf_count_t>(head.size()) + dataSize) {}

    static Stream& Of(void* self) { return *static_cast<Stream*>(self); }
    static sf_count_t Length(void* self) { return Of(self).size_; }
    static sf_count_t Tell(void* self) { return Of(self).position_; }

    static sf_count_t Seek(sf_count_t offset, int origin, void* self) {
        const sf_count_t base = origin == SEEK_CUR ? Tell(self) : origin == SEEK_END ? Length(self) : 0;
        return Of(self).position_ = std::clamp<sf_count_t>(base + offset, 0, Length(self));
    }

    static sf_count_t Read(void* out, sf_count_t size, void* self) {
        Stream& stream = Of(self);
        const std::span bytes(static_cast<std::uint8_t*>(out),
                              static_cast<std::size_t>(std::clamp<sf_count_t>(size, 0, Length(self) - Tell(self))));
        const std::size_t delivered = stream.ReadAt(static_cast<std::uint32_t>(stream.position_), bytes);
        stream.position_ += static_cast<sf_count_t>(delivered);
        return static_cast<sf_count_t>(delivered);
    }

    /// Stops short only where the source does.
    std::size_t ReadAt(std::uint32_t offset, std::span<std::uint8_t> out) {
        std::size_t delivered = 0;
        if (offset < head_.size()) {
            delivered = std::min(out.size(), head_.size() - offset);
            std::copy_n(head_.data() + offset, delivered, out.data());
            offset += static_cast<std::uint32_t>(delivered);
        }
        const std::uint32_t inData = offset - static_cast<std::uint32_t>(head_.size());
        if (delivered < out.size() && inData < data_.size) {
            const std::size_t wanted = std::min<std::size_t>(out.size() - delivered, data_.size - inData);
            const std::uint32_t read = source_.ReadAt(data_.offset + inData, out.subspan(delivered, wanted));
            delivered += read;
            if (read < wanted) return delivered;
        }
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(delivered), out.end(), 0);
        return out.size();
    }

    ByteSource& source_;
    RiffChunk data_;
    std::span<const std::uint8_t> head_;
    sf_count_t size_;
    sf_count_t position_ = 0;
    SF_VIRTUAL_IO io_{Length, Seek, Read, nullptr, Tell};
    SF_INFO info_{};
    SNDFILE* sound_ = nullptr;
};

std::unique_ptr<WaveDecoder> WaveDecoder::Open(ByteSource& source, RiffChunk data, const CompressedFormat& format) {
    const Codec* codec = FindCodec(format.encoding);
    if (!codec || (format.channels != 1 && format.channels != 2)) return nullptr;
    if (codec->framesInBlock && codec->framesInBlock(format.blockSize, format.blockSize, format.channels) == 0) {
        return nullptr;
    }

    std::unique_ptr<WaveDecoder> decoder(new WaveDecoder(source, data, format, *codec));
    decoder->Restart();
    const Stream* stream = decoder->stream_.get();
    if (!stream || stream->Channels() != static_cast<int>(format.channels) ||
        stream->LibraryName() != codec->libraryName) {
        return nullptr;
    }
    decoder->frames_ = std::min(stream->Frames(), decoder->FramesIn(data.size));
    return decoder;
}

WaveDecoder::WaveDecoder(ByteSource& source, RiffChunk data, const CompressedFormat& format, const Codec& codec)
    : source_(source), data_(data), codec_(codec), channels_(format.channels), blockSize_(format.blockSize) {
    const auto formatSize = static_cast<std::uint32_t>(format.formatChunk.size());
    const std::uint32_t dataSize = PaddedDataSize();
    AppendChunkHead(head_, "RIFF", 4 + 8 + PaddedToWord(formatSize) + 8 + PaddedToWord(dataSize));
    head_.insert(head_.end(), {'W', 'A', 'V', 'E'});
    AppendChunkHead(head_, "fmt ", formatSize);
    head_.insert(head_.end(), format.formatChunk.begin(), format.formatChunk.end());
    if (formatSize % 2 != 0) head_.push_back(0);
    AppendChunkHead(head_, "data", dataSize);
}

WaveDecoder::~WaveDecoder() = default;

std::uint64_t WaveDecoder::FramesIn(std::uint32_t bytes) const {
    if (!codec_.framesInBlock) return bytes * kMpegMostFramesPerByte;
    return bytes / blockSize_ * codec_.framesInBlock(blockSize_, blockSize_, channels_) +
           codec_.framesInBlock(bytes % blockSize_, blockSize_, channels_);
}

/// A last block that is cut off is made whole with zeros, since the library decodes only whole blocks.
std::uint32_t WaveDecoder::PaddedDataSize() const {
    if (!codec_.framesInBlock) return data_.size;
    const std::uint32_t blocks = data_.size / blockSize_ + (data_.size % blockSize_ != 0 ? 1 : 0);
    return blocks * blockSize_;
}

void WaveDecoder::Restart() {
    stream_ = Stream::Open(source_, data_, head_, PaddedDataSize());
    position_ = 0;
}

void WaveDecoder::Seek(std::uint64_t frame) {
    frame = std::min(frame, frames_);
    if (frame == position_) return;
    if (codec_.seeksExactly && stream_ && stream_->Seek(frame)) {
        position_ = frame;
        return;
    }
    // The stream is left where it was by a seek that failed, but no longer known to be there.
    if (frame < position_ || codec_.seeksExactly) Restart();
    Skip(frame - position_);
}

void WaveDecoder::Skip(std::uint64_t frames) {
    while (frames > 0) {
        const auto step = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames, kSkippedFramesAtATime));
        const std::uint64_t skipped = Decode(step).size() / (kDecodedSampleSize * channels_);
        if (skipped == 0) return;
        frames -= skipped;
    }
}

std::vector<std::uint8_t> WaveDecoder::Decode(std::uint32_t frames) {
    if (!stream_) return {};
    std::vector<short> samples(std::min<std::uint64_t>(frames, frames_ - position_) * channels_);
    const std::uint64_t decoded = stream_->Read(samples);
    position_ += decoded;

    std::vector<std::uint8_t> pcm;
    pcm.reserve(decoded * channels_ * kDecodedSampleSize);
    for (const short sample : std::span(samples).first(decoded * channels_)) {
        pcm.push_back(static_cast<std::uint8_t>(sample));
        pcm.push_back(static_cast<std::uint8_t>(sample >> 8));
    }
    return pcm;
}

}  // namespace audio
