#include "platform/gfx/gl/resource_cache.h"

namespace gfx::gl {
namespace {

/// The first texture unit that belongs to no stage.
constexpr GLenum kUploadUnit = GL_TEXTURE0 + kStageCount;

struct GlFormat {
    GLint stored;
    GLenum channels, type;
};

GlFormat ToGl(Format format) {
    switch (format) {
        case Format::X8R8G8B8: return {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE};
        case Format::A1R5G5B5: return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
        // Eight bits hold the same values, and software renderers sample them faster.
        case Format::A4R4G4B4: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
        case Format::D24S8: return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
        case Format::R16F: return {GL_R16F, GL_RED, GL_HALF_FLOAT};
        case Format::R32F: return {GL_R32F, GL_RED, GL_FLOAT};
        case Format::A16B16G16R16F: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        default: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
    }
}

void SendImage(const Texture& texture, GLenum target, int level, const void* texels) {
    const GlFormat format = ToGl(texture.GetFormat());
    glTexImage2D(target, level, format.stored, texture.Width(level), texture.Height(level), 0, format.channels,
                 format.type, texels);
}

/// New video memory holds anything; a new target is transparent black, or at the far plane.
void SendBlankTarget(const Texture& target) {
    constexpr std::uint32_t kFarDepthNoStencil = 0xFFFFFF00;
    const std::size_t words = static_cast<std::size_t>(target.Pitch()) * target.Height() / sizeof(std::uint32_t) + 1;
    const std::vector<std::uint32_t> blank(words, target.GetFormat() == Format::D24S8 ? kFarDepthNoStencil : 0);
    SendImage(target, GL_TEXTURE_2D, 0, blank.data());
}

void SetTextureParameters(const Texture& texture, int firstLevel) {
    const GLenum target = TextureTarget(texture);
    glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, firstLevel);
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, texture.LevelCount() - 1);
    if (ToGl(texture.GetFormat()).channels == GL_RED) {
        constexpr GLint kRedAndOnes[] = {GL_RED, GL_ONE, GL_ONE, GL_ONE};
        glTexParameteriv(target, GL_TEXTURE_SWIZZLE_RGBA, kRedAndOnes);
    }
}

}  // namespace

GLenum TextureTarget(const Texture& texture) {
    return texture.IsCube() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

Object& ResourceCache::Upload(Texture& texture) {
    const std::lock_guard guard(texture.mutex_);
    Object& object = ObjectOf(texture, ObjectKind::Texture);
    const bool stale = texture.changed_ || (texture.GetFormat() == Format::P8 && object.paletteStamp != paletteStamp_);
    if (!stale && object.firstLevel == texture.FirstLevel()) return object;

    glActiveTexture(kUploadUnit);
    glBindTexture(TextureTarget(texture), object.name);
    if (stale) SendImages(texture);
    texture.changed_ = false;
    object.paletteStamp = paletteStamp_;
    object.firstLevel = texture.FirstLevel();
    SetTextureParameters(texture, object.firstLevel);
    return object;
}

Object& ResourceCache::Upload(Buffer& buffer) {
    const ReadLock contents = buffer.Read();
    Object& object = ObjectOf(buffer, ObjectKind::Buffer);
    if (buffer.changed_) {
        glBindBuffer(GL_COPY_WRITE_BUFFER, object.name);
        glBufferData(GL_COPY_WRITE_BUFFER, std::ssize(contents.Bytes()), contents.Bytes().data(), GL_STATIC_DRAW);
        buffer.changed_ = false;
        object.largestIndex = -1;
    }
    return object;
}

void ResourceCache::SetPalette(const Palette& palette) {
    if (palette == palette_) return;
    palette_ = palette;
    ++paletteStamp_;
}

Object& ResourceCache::ObjectOf(Resource& resource, ObjectKind kind) {
    if (!resource.uploaded_ || !resource.uploaded_->BelongsTo(*registry_)) {
        resource.uploaded_ = std::make_shared<Object>(registry_, kind, ++lastSerial_);
        resource.changed_ = true;
    }
    return *resource.uploaded_;
}

void ResourceCache::SendImages(const Texture& texture) const {
    if (texture.IsTarget()) return SendBlankTarget(texture);
    for (const CubeFace face : std::span(kCubeFaces).first(texture.IsCube() ? kCubeFaces.size() : 1)) {
        const GLenum target =
            texture.IsCube() ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<int>(face) : GL_TEXTURE_2D;
        for (int level = 0; level < texture.LevelCount(); ++level) {
            const ReadLock image = texture.Read(level, face);
            if (texture.GetFormat() == Format::P8) {
                std::vector<Argb> expanded;
                for (const std::uint8_t index : image.As<std::uint8_t>()) expanded.push_back(palette_[index]);
                SendImage(texture, target, level, expanded.data());
            } else {
                SendImage(texture, target, level, image.Bytes().data());
            }
        }
    }
}

}  // namespace gfx::gl
