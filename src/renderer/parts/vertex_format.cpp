#include "renderer/parts/vertex_format.h"

namespace vertex_format {
namespace {

/// Where texture set `n` begins, or would begin if the format had it.
std::uint32_t TexSetOffset(AgVertexFormat format, int n) {
    std::uint32_t offset = PositionBlockSize(format);
    for (const FixedElement& element : kFixedElements) {
        if (format & element.bit) offset += element.size;
    }
    for (int set = 0; set < n; ++set) offset += TexSetSize(format, set);
    return offset;
}

}  // namespace

int BlendValueCount(AgVertexFormat format) {
    switch (PositionType(format)) {
        case kPositionBlend1: return 1;
        case kPositionBlend2: return 2;
        case kPositionBlend3: return 3;
        case kPositionBlend4: return 4;
        default: return 0;
    }
}

std::uint32_t PositionBlockSize(AgVertexFormat format) {
    constexpr std::uint32_t kWeightsAndOffsets = 8 * sizeof(float);
    if (PositionType(format) == kPosition) return kVectorSize;
    if (PositionType(format) == kPositionPalette) return kVectorSize + kWeightsAndOffsets;
    const int blendValues = BlendValueCount(format);
    return blendValues > 0 ? kVectorSize + blendValues * sizeof(float) : 0;
}

std::uint32_t TexSetSize(AgVertexFormat format, int n) {
    return agTexCoordSizeCode(format, n) == kThreeFloats ? kVectorSize : kTexCoordSize;
}

std::optional<std::uint32_t> ElementOffset(AgVertexFormat format, AgVertexFormat wanted) {
    if (wanted & kPositionMask) return 0;

    std::uint32_t offset = PositionBlockSize(format);
    for (const FixedElement& element : kFixedElements) {
        if (!(format & element.bit)) continue;
        if (wanted == element.bit) return offset;
        offset += element.size;
    }

    const int wantedSet = TexSetCount(wanted) - 1;
    if (wantedSet >= 0 && wantedSet < TexSetCount(format)) return TexSetOffset(format, wantedSet);
    if (format & wanted & kTangentFrame) return TexSetOffset(format, TexSetCount(format));
    return std::nullopt;
}

}  // namespace vertex_format

std::uint32_t agVertexSize(AgVertexFormat format) {
    using namespace vertex_format;
    return TexSetOffset(format, TexSetCount(format)) + ((format & kTangentFrame) ? kTangentFrameSize : 0);
}

std::uint32_t agTexCoordSizeCode(AgVertexFormat format, int n) {
    if (n >= vertex_format::kMaxTexSets) return 0;
    return (format >> (vertex_format::kSizeCodeShift + 2 * n)) & 3;
}
