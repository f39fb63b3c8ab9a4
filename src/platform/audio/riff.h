#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/audio/byte_source.h"

namespace audio {

/// Where the contents of a chunk lie in the file. A chunk that claims more than its parent holds is cut short.
struct RiffChunk {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;

    std::uint32_t End() const { return offset + size; }
    /// The part of this chunk that follows `child` and its padding.
    RiffChunk After(const RiffChunk& child) const;
};

/// The chunks inside the file's first chunk, provided that is "RIFF" with the given form type.
std::optional<RiffChunk> OpenRiff(ByteSource& source, std::string_view formType);

/// The first chunk with this id among the chunks that fill `range`.
std::optional<RiffChunk> FindChunk(ByteSource& source, RiffChunk range, std::string_view id);

}  // namespace audio
