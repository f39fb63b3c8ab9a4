#include "platform/audio/riff.h"

#include <algorithm>
#include <array>

namespace audio {
namespace {

using Word = std::array<std::uint8_t, 4>;
constexpr std::uint32_t kWordSize = sizeof(Word);
constexpr std::uint32_t kChunkHeadSize = 2 * kWordSize;

bool HasId(ByteSource& source, std::uint32_t offset, std::string_view id) {
    Word word;
    return source.ReadAt(offset, word) == kWordSize && std::ranges::equal(word, id);
}

std::optional<RiffChunk> FirstChunk(ByteSource& source, const RiffChunk& range) {
    Word size;
    if (range.size < kChunkHeadSize || source.ReadAt(range.offset + kWordSize, size) != kWordSize) return std::nullopt;
    const std::uint32_t claimed = size[0] | size[1] << 8 | size[2] << 16 | std::uint32_t{size[3]} << 24;
    return RiffChunk{range.offset + kChunkHeadSize, std::min(claimed, range.size - kChunkHeadSize)};
}

}  // namespace

RiffChunk RiffChunk::After(const RiffChunk& child) const {
    const std::uint32_t next = child.End() + (child.End() < End() ? child.size % 2 : 0);
    return {next, End() - next};
}

std::optional<RiffChunk> OpenRiff(ByteSource& source, std::string_view formType) {
    const auto riff = FirstChunk(source, {0, source.Size()});
    if (!riff || riff->size < kWordSize) return std::nullopt;
    if (!HasId(source, 0, "RIFF") || !HasId(source, riff->offset, formType)) return std::nullopt;
    return RiffChunk{riff->offset + kWordSize, riff->size - kWordSize};
}

std::optional<RiffChunk> FindChunk(ByteSource& source, RiffChunk range, std::string_view id) {
    while (const auto chunk = FirstChunk(source, range)) {
        if (HasId(source, range.offset, id)) return chunk;
        range = range.After(*chunk);
    }
    return std::nullopt;
}

}  // namespace audio
