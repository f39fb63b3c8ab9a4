#include "platform/audio/adpcm_decoder.h"

#include <sndfile.h>

#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/audio/byte_source.h"

namespace audio {
namespace {

/// A block starts with a head for each channel, which holds its first frames; 4-bit samples follow.
struct BlockLayout {
    std::uint32_t headSize;
    std::uint32_t headFrames;
    std::uint32_t runSize;  ///< Bytes of one channel between those of the others; 0 when they alternate by sample.
};

constexpr BlockLayout kImaLayout{.headSize = 4, .headFrames = 1, .runSize = 4};
constexpr BlockLayout kMsLayout{.headSize = 7, .headFrames = 2, .runSize = 0};

/// A file in memory as libsndfile reads it.
struct VirtualFile {
    MemorySource source;
    sf_count_t position = 0;

    static VirtualFile& Of(void* self) { return *static_cast<VirtualFile*>(self); }
    static sf_count_t Length(void* self) { return Of(self).source.Size(); }
    static sf_count_t Tell(void* self) { return Of(self).position; }

    static sf_count_t Seek(sf_count_t offset, int origin, void* self) {
        const sf_count_t base = origin == SEEK_CUR ? Tell(self) : origin == SEEK_END ? Length(self) : 0;
        return Of(self).position = std::clamp<sf_count_t>(base + offset, 0, Length(self));
    }

    static sf_count_t Read(void* out, sf_count_t size, void* self) {
        const std::span bytes(static_cast<std::uint8_t*>(out), static_cast<std::size_t>(size));
        const sf_count_t count = Of(self).source.ReadAt(static_cast<std::uint32_t>(Tell(self)), bytes);
        Of(self).position += count;
        return count;
    }
};

void AppendChunk(std::vector<std::uint8_t>& out, std::string_view id, std::span<const std::uint8_t> contents) {
    out.insert(out.end(), id.begin(), id.end());
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(contents.size() >> shift));
    out.insert(out.end(), contents.begin(), contents.end());
    if (contents.size() % 2 != 0) out.push_back(0);
}

}  // namespace

std::optional<AdpcmDecoder> AdpcmDecoder::Open(WaveEncoding encoding, std::uint32_t channels, std::uint32_t blockSize,
                                               std::span<const std::uint8_t> formatChunk) {
    if (encoding != WaveEncoding::ImaAdpcm && encoding != WaveEncoding::MsAdpcm) return std::nullopt;
    if (channels != 1 && channels != 2) return std::nullopt;

    AdpcmDecoder decoder;
    decoder.encoding_ = encoding;
    decoder.channels_ = channels;
    decoder.blockSize_ = blockSize;
    decoder.formatChunk_.assign(formatChunk.begin(), formatChunk.end());
    // A trial block lets the library judge the rest of the format.
    if (decoder.FramesPerBlock() == 0 || decoder.Decode(std::vector<std::uint8_t>(blockSize)).empty()) {
        return std::nullopt;
    }
    return decoder;
}

std::uint32_t AdpcmDecoder::FramesInBlockOf(std::uint32_t bytes) const {
    const BlockLayout& layout = encoding_ == WaveEncoding::ImaAdpcm ? kImaLayout : kMsLayout;
    if (bytes < layout.headSize * channels_) return 0;
    std::uint32_t body = bytes - layout.headSize * channels_;
    if (layout.runSize != 0) body -= body % (layout.runSize * channels_);
    return layout.headFrames + body * 2 / channels_;
}

std::uint64_t AdpcmDecoder::FramesIn(std::uint64_t bytes) const {
    return bytes / blockSize_ * FramesPerBlock() + FramesInBlockOf(static_cast<std::uint32_t>(bytes % blockSize_));
}

std::vector<std::uint8_t> AdpcmDecoder::WrapInWave(std::span<const std::uint8_t> blocks) const {
    std::vector<std::uint8_t> wholeBlocks(blocks.begin(), blocks.end());
    wholeBlocks.resize((blocks.size() + blockSize_ - 1) / blockSize_ * blockSize_);

    std::vector<std::uint8_t> form{'W', 'A', 'V', 'E'};
    AppendChunk(form, "fmt ", formatChunk_);
    AppendChunk(form, "data", wholeBlocks);
    std::vector<std::uint8_t> file;
    AppendChunk(file, "RIFF", form);
    return file;
}

std::vector<std::uint8_t> AdpcmDecoder::Decode(std::span<const std::uint8_t> blocks) const {
    const auto frames = static_cast<sf_count_t>(FramesIn(blocks.size()));
    if (frames == 0) return {};

    // libsndfile decodes only whole files.
    const std::vector<std::uint8_t> wave = WrapInWave(blocks);
    VirtualFile file{MemorySource(wave)};
    SF_VIRTUAL_IO io{VirtualFile::Length, VirtualFile::Seek, VirtualFile::Read, nullptr, VirtualFile::Tell};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> sound(sf_open_virtual(&io, SFM_READ, &info, &file), sf_close);
    if (!sound || info.channels != static_cast<int>(channels_)) return {};

    std::vector<short> samples(static_cast<std::size_t>(frames) * channels_);
    if (sf_readf_short(sound.get(), samples.data(), frames) != frames) return {};

    std::vector<std::uint8_t> pcm;
    pcm.reserve(samples.size() * 2);
    for (const short sample : samples) {
        pcm.push_back(static_cast<std::uint8_t>(sample));
        pcm.push_back(static_cast<std::uint8_t>(sample >> 8));
    }
    return pcm;
}

}  // namespace audio
