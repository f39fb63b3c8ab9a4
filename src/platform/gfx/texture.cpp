#include "platform/gfx/texture.h"

#include <algorithm>

#include "platform/gfx/capabilities.h"

namespace gfx {
namespace {

constexpr int kMaxSize = 16384;

int SizeAtLevel(int size, int level) {
    return std::max(1, size >> std::clamp(level, 0, 30));
}

}  // namespace

TexturePtr Texture::Create(int width, int height, int levelCount, Format format) {
    return format == Format::D24S8 ? nullptr : Make(Kind::Image, width, height, levelCount, format);
}

TexturePtr Texture::CreateCube(int edge, int levelCount, Format format) {
    return format == Format::D24S8 ? nullptr : Make(Kind::Cube, edge, edge, levelCount, format);
}

TexturePtr Texture::CreateTarget(int width, int height, Format format) {
    const bool drawable =
        IsFormatSupported(format, FormatUse::RenderTarget) || IsFormatSupported(format, FormatUse::DepthStencil);
    return drawable ? Make(Kind::Target, width, height, 1, format) : nullptr;
}

TexturePtr Texture::Make(Kind kind, int width, int height, int levelCount, Format format) {
    if (std::min(width, height) < 1 || std::max(width, height) > kMaxSize) return nullptr;
    if (levelCount < 0 || BytesPerTexel(format) == 0) return nullptr;
    const auto allLevels = static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(width, height))));
    const int levels = levelCount == kAllLevels ? allLevels : std::min(levelCount, allLevels);
    return TexturePtr(new Texture(kind, width, height, levels, format));
}

Texture::Texture(Kind kind, int width, int height, int levelCount, Format format)
    : kind_(kind), width_(width), height_(height), levelCount_(levelCount), format_(format) {
    if (IsTarget()) return;
    const std::size_t faceCount = IsCube() ? kCubeFaces.size() : 1;
    for (std::size_t face = 0; face < faceCount; ++face) {
        for (int level = 0; level < levelCount; ++level) {
            images_.emplace_back(static_cast<std::size_t>(Pitch(level)) * Height(level));
        }
    }
}

int Texture::Width(int level) const {
    return SizeAtLevel(width_, level);
}

int Texture::Height(int level) const {
    return SizeAtLevel(height_, level);
}

std::size_t Texture::ImageIndex(int level, CubeFace face) const {
    if (level < 0 || level >= levelCount_) return images_.size();
    return std::min(static_cast<std::size_t>(face) * levelCount_ + level, images_.size());
}

WriteLock Texture::Lock(int level, CubeFace face) {
    std::unique_lock guard(mutex_);
    const std::size_t index = ImageIndex(level, face);
    if (index == images_.size()) return {std::move(guard), {}};
    changed_ = true;
    return {std::move(guard), images_[index]};
}

ReadLock Texture::Read(int level, CubeFace face) const {
    const std::size_t index = ImageIndex(level, face);
    if (index == images_.size()) return {std::unique_lock(mutex_), {}};
    return {std::unique_lock(mutex_), images_[index]};
}

void Texture::SetFirstLevel(int level) {
    firstLevel_ = std::clamp(level, 0, levelCount_ - 1);
}

}  // namespace gfx
