#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace gfx {

/// A word that describes the vertices of one stream. Their elements follow each other in the order of the
/// constants below, with no padding.
using VertexFormat = std::uint32_t;

namespace vertex {

constexpr VertexFormat kPosition = 0x002;        ///< x, y, z.
constexpr VertexFormat kScreenPosition = 0x004;  ///< Pixel x and y, depth 0..1, 1 / w: skips the vertex stage.
constexpr VertexFormat kPositionMask = 0x00E;
constexpr VertexFormat kPackedBlendIndices = 0x1000;  ///< The last blend value is four matrix index bytes.
constexpr VertexFormat kNormal = 0x010;
constexpr VertexFormat kPointSize = 0x020;
constexpr VertexFormat kDiffuse = 0x040;
constexpr VertexFormat kSpecular = 0x080;

/// x, y, z and 1 to 5 blend values.
constexpr VertexFormat BlendedPosition(int blendValues) {
    return static_cast<VertexFormat>(4 + 2 * blendValues);
}
/// Up to eight coordinate sets, each of two floats unless marked with `ThreeFloatSet`.
constexpr VertexFormat TexCoordSets(int count) {
    return static_cast<VertexFormat>(count) << 8;
}
constexpr VertexFormat ThreeFloatSet(int set) {
    return 1u << (16 + 2 * set);
}

}  // namespace vertex

/// The inputs of the vertex stage.
enum class Attribute : std::uint8_t {
    Position,
    BlendWeights,
    BlendIndices,
    Normal,
    PointSize,
    Color0,
    Color1,
    TexCoord0,
    TexCoord1,
    TexCoord2,
    TexCoord3,
    TexCoord4,
    TexCoord5,
    TexCoord6,
    TexCoord7,
    // A tangent frame takes the place of the last three coordinate sets.
    Tangent0 = TexCoord5,
    Tangent1,
    Tangent2,
};

constexpr int kAttributeCount = static_cast<int>(Attribute::TexCoord7) + 1;

/// The attribute of coordinate set 0 to 7.
constexpr Attribute TexCoord(int set) {
    return static_cast<Attribute>(static_cast<int>(Attribute::TexCoord0) + set);
}

enum class ElementType : std::uint8_t { None, OneFloat, TwoFloats, ThreeFloats, FourFloats, PackedColor, FourBytes };

struct VertexElement {
    Attribute attribute = Attribute::Position;
    ElementType type = ElementType::None;
    std::uint8_t stream = 0;
    std::uint8_t offset = 0;  ///< Bytes from the start of the stream's vertex.
    bool operator==(const VertexElement&) const = default;
};

/// Where each input of the vertex stage is found in the streams.
class VertexLayout {
public:
    VertexLayout() = default;
    VertexLayout(std::initializer_list<VertexElement> elements);

    /// All elements in stream 0.
    static VertexLayout FromFormat(VertexFormat format);

    void Add(const VertexElement& element) { elements_[static_cast<int>(element.attribute)] = element; }

    /// Of type `None` when the vertices lack it.
    const VertexElement& operator[](Attribute attribute) const { return elements_[static_cast<int>(attribute)]; }
    bool Has(Attribute attribute) const { return (*this)[attribute].type != ElementType::None; }
    bool IsPretransformed() const { return pretransformed_; }

    bool operator==(const VertexLayout&) const = default;

private:
    std::array<VertexElement, kAttributeCount> elements_{};
    bool pretransformed_ = false;
};

int ElementSize(ElementType type);

}  // namespace gfx
