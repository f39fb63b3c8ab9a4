#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

/// Says which elements a mesh vertex has. Prebuilt model files store this word.
///
/// The elements lie in this order: position block (position, blend values), normal, point size, diffuse colour,
/// specular colour, texture sets, tangent frame.
using AgVertexFormat = std::uint32_t;

namespace vertex_format {

/// The position type is one of the values below, not a set of flags.
inline constexpr AgVertexFormat kPositionMask = 0x400E;
inline constexpr AgVertexFormat kPosition = 0x002;
inline constexpr AgVertexFormat kPositionBlend1 = 0x006;
inline constexpr AgVertexFormat kPositionBlend2 = 0x008;
inline constexpr AgVertexFormat kPositionBlend3 = 0x00A;
inline constexpr AgVertexFormat kPositionBlend4 = 0x00C;
/// What the skinning programs read: position, four weights, four palette offsets, all floats.
inline constexpr AgVertexFormat kPositionPalette = 0x00E;

inline constexpr AgVertexFormat kNormal = 0x010;
inline constexpr AgVertexFormat kPointSize = 0x020;
inline constexpr AgVertexFormat kDiffuse = 0x040;
inline constexpr AgVertexFormat kSpecular = 0x080;
inline constexpr AgVertexFormat kTexSetCountMask = 0xF00;
inline constexpr int kTexSetCountShift = 8;
/// The last blend value is not a weight but four palette indices of one byte each, lowest byte first.
inline constexpr AgVertexFormat kPackedIndices = 0x1000;
/// The vertex ends with three vectors: tangent, binormal, normal.
inline constexpr AgVertexFormat kTangentFrame = 0x2000;
/// May be set in a source; never reaches a part or the device.
inline constexpr AgVertexFormat kSourceOnly = 0x4000;

/// Texture sets for which the word has a size code, and the most that a part keeps.
inline constexpr int kMaxTexSets = 8;
inline constexpr int kSizeCodeShift = 16;
/// The size code of a set of three floats; every other code means two.
inline constexpr std::uint32_t kThreeFloats = 1;

inline constexpr std::uint32_t kVectorSize = 3 * sizeof(float);
inline constexpr std::uint32_t kTexCoordSize = 2 * sizeof(float);
inline constexpr std::uint32_t kColourSize = 4;
inline constexpr std::uint32_t kTangentFrameSize = 3 * kVectorSize;

struct FixedElement {
    AgVertexFormat bit;
    std::uint32_t size;
};

/// The elements between the position block and the texture sets.
inline constexpr std::array<FixedElement, 4> kFixedElements{{
    {kNormal, kVectorSize},
    {kPointSize, sizeof(float)},
    {kDiffuse, kColourSize},
    {kSpecular, kColourSize},
}};

constexpr AgVertexFormat PositionType(AgVertexFormat format) {
    return format & kPositionMask;
}

constexpr int TexSetCount(AgVertexFormat format) {
    return static_cast<int>((format & kTexSetCountMask) >> kTexSetCountShift);
}

/// The format bits for `count` sets of two floats.
constexpr AgVertexFormat TexSets(int count) {
    return static_cast<AgVertexFormat>(count) << kTexSetCountShift;
}

/// The size code that gives set `n` three floats.
constexpr AgVertexFormat ThreeFloatSet(int n) {
    return kThreeFloats << (kSizeCodeShift + 2 * n);
}

/// Names set `n` for agFindVertexElement.
constexpr AgVertexFormat TexSetElement(int n) {
    return TexSets(n + 1);
}

/// Blend values behind the position, packed indices included: 1 to 4, and 0 for every other position type.
int BlendValueCount(AgVertexFormat format);

std::uint32_t PositionBlockSize(AgVertexFormat format);
std::uint32_t TexSetSize(AgVertexFormat format, int n);

/// Where an element begins in a vertex, in bytes. `wanted` is one format bit, a position type or a TexSetElement.
std::optional<std::uint32_t> ElementOffset(AgVertexFormat format, AgVertexFormat wanted);

/// Vertex blocks are plain bytes, so their elements are copied out and in.
template <typename T>
T Load(const std::uint8_t* element) {
    T value;
    std::memcpy(&value, element, sizeof value);
    return value;
}

template <typename T>
void Store(std::uint8_t* element, const T& value) {
    std::memcpy(element, &value, sizeof value);
}

}  // namespace vertex_format

/// The size of one vertex in bytes.
std::uint32_t agVertexSize(AgVertexFormat format);

std::uint32_t agTexCoordSizeCode(AgVertexFormat format, int n);

/// The element of `vertex` that `wanted` names (see ElementOffset), or null when the format lacks it.
template <typename Byte>
Byte* agFindVertexElement(Byte* vertex, AgVertexFormat format, AgVertexFormat wanted) {
    const std::optional<std::uint32_t> offset = vertex_format::ElementOffset(format, wanted);
    return offset ? vertex + *offset : nullptr;
}

template <typename Byte>
Byte* agVertexPosition(Byte* vertex, AgVertexFormat format) {
    return agFindVertexElement(vertex, format, vertex_format::kPosition);
}

template <typename Byte>
Byte* agVertexNormal(Byte* vertex, AgVertexFormat format) {
    return agFindVertexElement(vertex, format, vertex_format::kNormal);
}

template <typename Byte>
Byte* agVertexTexCoord(Byte* vertex, AgVertexFormat format, int n) {
    return agFindVertexElement(vertex, format, vertex_format::TexSetElement(n));
}
