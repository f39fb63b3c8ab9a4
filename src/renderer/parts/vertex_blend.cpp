#include "renderer/parts/vertex_blend.h"

#include <algorithm>

using namespace vertex_format;

namespace {

using PackedIndices = std::array<std::uint8_t, AgVertexBlend::kSlots>;

bool HasPackedIndices(AgVertexFormat format) {
    return (format & kPackedIndices) && BlendValueCount(format) > 0;
}

}  // namespace

AgVertexBlend agReadVertexBlend(const std::uint8_t* vertex, AgVertexFormat format) {
    const bool packed = HasPackedIndices(format);
    const int stored = std::min(BlendValueCount(format) - (packed ? 1 : 0), AgVertexBlend::kSlots - 1);
    const std::uint8_t* values = vertex + kVectorSize;

    AgVertexBlend blend;
    float rest = 1;
    for (int k = 0; k < stored; ++k) {
        blend.weights[k] = Load<float>(values + k * sizeof(float));
        rest -= blend.weights[k];
    }
    blend.weights[stored] = rest;
    blend.matrices = packed ? Load<PackedIndices>(values + stored * sizeof(float)) : PackedIndices{0, 1, 2, 3};
    return blend;
}

int agCountBlendMatrices(const std::uint8_t* vertices, int count, std::uint32_t stride, AgVertexFormat format) {
    if (!HasPackedIndices(format)) return 0;
    std::uint8_t largest = 0;
    for (int i = 0; i < count; ++i, vertices += stride) {
        largest = std::max(largest, std::ranges::max(agReadVertexBlend(vertices, format).matrices));
    }
    return largest + 1;
}

void agWritePositionBlock(std::uint8_t* dst, AgVertexFormat dstFormat, const std::uint8_t* src,
                          AgVertexFormat srcFormat) {
    // Only the palette layout is converted. The packed-index flag alone does not mean it: a part kept for the fixed
    // stage keeps that flag with its 20 to 28 byte position block, into which the 44 palette bytes would overrun.
    if (PositionType(dstFormat) != kPositionPalette || PositionType(srcFormat) == kPositionPalette) {
        std::memcpy(dst, src, PositionBlockSize(dstFormat));
        return;
    }
    const AgVertexBlend blend = agReadVertexBlend(src, srcFormat);
    std::array<float, AgVertexBlend::kSlots> offsets;
    std::ranges::transform(blend.matrices, offsets.begin(),
                           [](int matrix) { return static_cast<float>(kRegistersPerPaletteMatrix * matrix); });

    std::memcpy(dst, src, kVectorSize);
    Store(dst + kVectorSize, blend.weights);
    Store(dst + kVectorSize + sizeof blend.weights, offsets);
}
