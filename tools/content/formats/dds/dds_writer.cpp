#include "content/formats/dds/dds_writer.h"

#include <array>

#include "core/util/byte_writer.h"
#include "platform/gfx/texture_fill.h"

namespace content {
namespace {

void WriteCubeHeader(ByteWriter& file, std::uint32_t edge) {
    constexpr std::uint32_t kHeaderSize = 124, kFormatSize = 32, kBitsPerTexel = 32;
    constexpr std::uint32_t kHasSizePitchAndFormat = 0x100F, kColourWithAlpha = 0x41;
    constexpr std::uint32_t kTextureOfSeveralSurfaces = 0x1008, kCubeWithAllFaces = 0xFE00;
    constexpr std::array<std::uint32_t, 4> kRgbaMasks{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    constexpr std::size_t kFormatOffset = 76;

    file.Append(AsBytes("DDS "));
    file.Write(std::array{kHeaderSize, kHasSizePitchAndFormat, edge, edge, edge * kBitsPerTexel / 8});
    file.PadTo(kFormatOffset);
    file.Write(std::array{kFormatSize, kColourWithAlpha, 0u, kBitsPerTexel});
    file.Write(kRgbaMasks);
    file.Write(std::array{kTextureOfSeveralSurfaces, kCubeWithAllFaces, 0u, 0u, 0u});
}

}  // namespace

Bytes WriteDdsCube(int edge, const std::function<Colour(const Vec3&)>& colourAt) {
    ByteWriter file;
    WriteCubeHeader(file, static_cast<std::uint32_t>(edge));
    const auto size = static_cast<float>(edge);
    for (const gfx::CubeFace face : gfx::kCubeFaces) {
        const Canvas picture(edge, edge, [&](Point p) {
            const gfx::Float3 direction = gfx::CubeDirection(face, p.x / size, p.y / size);
            return colourAt(Normalized(Vec3{direction.x, direction.y, direction.z}));
        });
        file.Append(picture.Bgra());
    }
    return file.Finish();
}

}  // namespace content
