#include "platform/gfx/texture_fill.h"

#include <algorithm>

namespace gfx {
namespace {

template <typename ColorAt>
void FillFace(Texture& texture, CubeFace face, const ColorAt& colorAt) {
    const Format format = texture.GetFormat();
    const int texelBytes = BytesPerTexel(format);
    for (int level = 0; level < texture.LevelCount(); ++level) {
        const WriteLock lock = texture.Lock(level, face);
        if (lock.Bytes().empty()) return;
        const int width = texture.Width(level), height = texture.Height(level);
        const Float2 texelSize{1.0f / width, 1.0f / height};
        std::byte* texel = lock.Bytes().data();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x, texel += texelBytes) {
                EncodeTexel(format, colorAt(Float2{(x + 0.5f) / width, (y + 0.5f) / height}, texelSize), texel);
            }
        }
    }
}

}  // namespace

void FillTexture(Texture& texture, const std::function<Color(Float2, Float2)>& colorAt) {
    FillFace(texture, CubeFace::PositiveX, colorAt);
}

void FillCubeTexture(Texture& cube, const std::function<Color(Float3)>& colorAt) {
    for (const CubeFace face : kCubeFaces) {
        FillFace(cube, face, [&](Float2 at, Float2) { return colorAt(CubeDirection(face, at.x, at.y)); });
    }
}

Float3 CubeDirection(CubeFace face, float u, float v) {
    const float right = 2 * u - 1, up = 1 - 2 * v;
    switch (face) {
        case CubeFace::PositiveX: return {1, up, -right};
        case CubeFace::NegativeX: return {-1, up, right};
        case CubeFace::PositiveY: return {right, 1, -up};
        case CubeFace::NegativeY: return {right, -1, up};
        case CubeFace::PositiveZ: return {right, up, 1};
        case CubeFace::NegativeZ: return {-right, up, -1};
    }
    return {};
}

bool CopyLevel(Texture& destination, int destinationLevel, const Texture& source, int sourceLevel) {
    if (destination.Width(destinationLevel) != source.Width(sourceLevel) ||
        destination.Height(destinationLevel) != source.Height(sourceLevel)) {
        return false;
    }
    const ReadLock from = source.Read(sourceLevel);
    const WriteLock to = destination.Lock(destinationLevel);
    if (from.Bytes().empty() || to.Bytes().empty()) return false;

    const Format fromFormat = source.GetFormat(), toFormat = destination.GetFormat();
    if (fromFormat == toFormat) {
        std::ranges::copy(from.Bytes(), to.Bytes().begin());
        return true;
    }
    if (fromFormat == Format::P8 || toFormat == Format::P8) return false;
    const std::size_t fromStep = BytesPerTexel(fromFormat), toStep = BytesPerTexel(toFormat);
    for (std::size_t i = 0; i < from.Bytes().size() / fromStep; ++i) {
        EncodeTexel(toFormat, DecodeTexel(fromFormat, &from.Bytes()[i * fromStep]), &to.Bytes()[i * toStep]);
    }
    return true;
}

}  // namespace gfx
