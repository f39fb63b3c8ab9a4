#include "platform/gfx/vertex_layout.h"

#include <algorithm>

namespace gfx {
namespace {

constexpr int kMaxTexCoordSets = 8;

ElementType Floats(int count) {
    return static_cast<ElementType>(static_cast<int>(ElementType::OneFloat) + count - 1);
}

}  // namespace

VertexLayout::VertexLayout(std::initializer_list<VertexElement> elements) {
    for (const VertexElement& element : elements) Add(element);
}

VertexLayout VertexLayout::FromFormat(VertexFormat format) {
    VertexLayout layout;
    int offset = 0;
    const auto append = [&](Attribute attribute, ElementType type) {
        layout.Add({attribute, type, 0, static_cast<std::uint8_t>(offset)});
        offset += ElementSize(type);
    };

    const VertexFormat position = format & vertex::kPositionMask;
    if (position == 0) return layout;
    layout.pretransformed_ = position == vertex::kScreenPosition;
    append(Attribute::Position, Floats(layout.pretransformed_ ? 4 : 3));
    if (position >= vertex::BlendedPosition(1)) {
        const int values = static_cast<int>(position - vertex::BlendedPosition(0)) / 2;
        const bool indexed = (format & vertex::kPackedBlendIndices) != 0 || values > 4;
        const int weights = indexed ? values - 1 : values;
        if (weights > 0) append(Attribute::BlendWeights, Floats(weights));
        if (indexed) append(Attribute::BlendIndices, ElementType::FourBytes);
    }
    if (format & vertex::kNormal) append(Attribute::Normal, ElementType::ThreeFloats);
    if (format & vertex::kPointSize) append(Attribute::PointSize, ElementType::OneFloat);
    if (format & vertex::kDiffuse) append(Attribute::Color0, ElementType::PackedColor);
    if (format & vertex::kSpecular) append(Attribute::Color1, ElementType::PackedColor);

    const int setCount = std::min<int>(format / vertex::TexCoordSets(1) % 16, kMaxTexCoordSets);
    for (int set = 0; set < setCount; ++set) {
        const bool threeFloats = format / vertex::ThreeFloatSet(set) % 4 == 1;
        append(TexCoord(set), Floats(threeFloats ? 3 : 2));
    }
    return layout;
}

int ElementSize(ElementType type) {
    switch (type) {
        case ElementType::None: return 0;
        case ElementType::TwoFloats: return 8;
        case ElementType::ThreeFloats: return 12;
        case ElementType::FourFloats: return 16;
        default: return 4;
    }
}

}  // namespace gfx
