#include "media/sound/wave/wave_source.h"

#include <algorithm>
#include <array>
#include <utility>

#include "media/sound/wave/mmio_proc.h"

namespace {

constexpr std::uint32_t kMinFormatSize = 16;
constexpr std::uint32_t kMaxFormatSize = 255;
constexpr std::uint32_t kConvertedBits = 16;
constexpr std::uint32_t kFramesPerConversion = 1024;
constexpr std::size_t kQueuedConversions = 3;

/// The head of a "fmt " chunk.
struct StoredFormat {
    audio::WaveEncoding encoding;
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint32_t bytesPerSecond;
    std::uint16_t blockAlign;
    std::uint16_t bits;
};

StoredFormat ReadStoredFormat(ByteReader in) {
    return {in.Read<audio::WaveEncoding>(), in.U16(), in.U32(), in.U32(), in.U16(), in.U16()};
}

// Refused whole, not trusted field by field: bits below 8 would make frames of no bytes, and a block align or byte
// rate at odds with the rest leaves no telling which field is wrong, so the wave would play garbled or at a wrong
// speed.
bool IsConsistentPcm(const StoredFormat& format) {
    return format.blockAlign * 8U == std::uint32_t{format.channels} * format.bits && format.bits % 8 == 0 &&
           format.bytesPerSecond == std::uint64_t{format.rate} * format.blockAlign;
}

}  // namespace

bool UvWaveSource::OpenFromFile(UvOwnedFile file) {
    std::unique_ptr<audio::ByteSource> source(new UvMmioProc(std::move(file)));
    return source && Open(std::move(source), {});
}

bool UvWaveSource::OpenFromMemory(ByteSpan image) {
    return Open(std::make_unique<audio::MemorySource>(image), image);
}

void UvWaveSource::Close() {
    // The decoder reads from the source.
    decoder_.reset();
    *this = {};
}

bool UvWaveSource::Open(std::unique_ptr<audio::ByteSource> source, ByteSpan image) {
    Close();
    source_ = std::move(source);
    image_ = image;
    if (Parse()) {
        // The decoder may have read ahead while it opened; reading starts at the data all the same.
        decoderReads_.Follow(source_.get(), data_.offset);
        return true;
    }
    Close();
    return false;
}

bool UvWaveSource::Parse() {
    const auto wave = audio::OpenRiff(*source_, "WAVE");
    const auto format = wave ? audio::FindChunk(*source_, *wave, "fmt ") : std::nullopt;
    if (!format) return false;
    const audio::RiffChunk rest = wave->After(*format);
    const auto data = audio::FindChunk(*source_, rest, "data");
    if (!data) return false;
    // The data come first, since a compressed format opens its decoder over them.
    data_ = *data;
    if (!ParseFormat(*format)) return false;

    const std::uint32_t frameSize = format_.FrameSize();
    if (!decoder_) data_.size -= data_.size % frameSize;
    const std::uint64_t frames = decoder_ ? CountCompressedFrames(rest) : data_.size / frameSize;
    totalFrames_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames, UINT32_MAX / frameSize));
    return true;
}

bool UvWaveSource::ParseFormat(const audio::RiffChunk& chunk) {
    if (chunk.size < kMinFormatSize || chunk.size > kMaxFormatSize) return false;
    Bytes contents(chunk.size);
    if (source_->ReadAt(chunk.offset, contents) != chunk.size) return false;

    const StoredFormat stored = ReadStoredFormat(ByteReader(contents));
    if (stored.rate == 0 || stored.bytesPerSecond == 0 || stored.blockAlign == 0) return false;
    if (stored.encoding == audio::WaveEncoding::Pcm) {
        format_ = {stored.channels, stored.rate, stored.bits};
        return IsConsistentPcm(stored);
    }
    format_ = {stored.channels, stored.rate, kConvertedBits};
    return OpenConverter({stored.encoding, stored.channels, stored.blockAlign, contents});
}

bool UvWaveSource::OpenConverter(const audio::CompressedFormat& format) {
    decoderReads_.Follow(source_.get(), data_.offset);
    decoder_ = audio::WaveDecoder::Open(decoderReads_, data_, format);
    return decoder_ && converted_.Create(kQueuedConversions * kFramesPerConversion * format_.FrameSize());
}

/// The last block is padded; a "fact" chunk says where the sound really ends.
std::uint64_t UvWaveSource::CountCompressedFrames(const audio::RiffChunk& chunks) {
    const std::uint64_t stored = decoder_->Frames();
    const auto fact = audio::FindChunk(*source_, chunks, "fact");
    std::array<std::uint8_t, sizeof(std::uint32_t)> count;
    if (!fact || fact->size < count.size() || source_->ReadAt(fact->offset, count) != count.size()) return stored;
    return std::min<std::uint64_t>(stored, ByteReader(count).U32());
}

std::uint32_t UvWaveSource::GetDataBytes() const {
    if (!source_) return 0;
    if (!decoder_) return totalFrames_ * format_.FrameSize();
    return static_cast<std::uint32_t>(image_.size() - std::min<std::size_t>(decoderReads_.Place(), image_.size()));
}

std::uint32_t UvWaveSource::Read(std::span<std::uint8_t> out) {
    if (!source_) return 0;
    if (!decoder_) return ReadStored(out);
    out = out.first(std::min<std::size_t>(out.size(), totalFrames_ * format_.FrameSize() - position_));
    const std::uint32_t delivered = ReadConverted(out);
    position_ += delivered;
    return delivered;
}

Bytes UvWaveSource::ReadAll() {
    Bytes pcm(decoder_ ? totalFrames_ * format_.FrameSize() - position_ : data_.size - storedPosition_);
    pcm.resize(Read(pcm));
    return pcm;
}

void UvWaveSource::SeekFrame(std::uint32_t frame) {
    frame = std::min(frame, totalFrames_);
    // Looping tracks seek to where they are at every fill; what is decoded already stays.
    if (decoder_ && frame * format_.FrameSize() == position_) return;
    position_ = storedPosition_ = frame * format_.FrameSize();
    if (!decoder_) return;
    decoder_->Seek(frame);
    converted_.Clear();
}

std::uint32_t UvWaveSource::ReadStored(std::span<std::uint8_t> out) {
    if (storedPosition_ >= data_.size) return 0;
    out = out.first(std::min<std::size_t>(out.size(), data_.size - storedPosition_));
    const std::uint32_t delivered = source_->ReadAt(data_.offset + storedPosition_, out);
    storedPosition_ += delivered;
    return delivered;
}

std::uint32_t UvWaveSource::ReadConverted(std::span<std::uint8_t> out) {
    std::size_t delivered = converted_.Read(out);
    while (delivered < out.size() && ConvertChunk()) delivered += converted_.Read(out.subspan(delivered));
    return static_cast<std::uint32_t>(delivered);
}

bool UvWaveSource::ConvertChunk() {
    return converted_.Write(decoder_->Decode(kFramesPerConversion)) > 0;
}
