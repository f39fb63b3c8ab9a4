#pragma once

#include "platform/gfx/device.h"
#include "platform/gfx/gl/object.h"

namespace gfx::gl {

GLenum TextureTarget(const Texture& texture);

/// Keeps OpenGL's copies of textures and buffers up to date with their contents in memory.
class ResourceCache {
public:
    ResourceCache() = default;
    ~ResourceCache() { registry_->DeleteAll(); }
    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    /// The object to draw with. They leave the bindings of the texture stages and the vertex input alone.
    Object& Upload(Texture& texture);
    Object& Upload(Buffer& buffer);

    void SetPalette(const Palette& palette);

    /// Frees the objects of the resources that have been dropped.
    void Collect() { registry_->DeleteRetired(); }

private:
    Object& ObjectOf(Resource& resource, ObjectKind kind);
    void SendImages(const Texture& texture) const;

    std::shared_ptr<ObjectRegistry> registry_ = std::make_shared<ObjectRegistry>();
    std::uint64_t lastSerial_ = 0;
    Palette palette_{};
    std::uint64_t paletteStamp_ = 0;
};

}  // namespace gfx::gl
