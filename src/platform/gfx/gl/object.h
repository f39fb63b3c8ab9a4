#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace gfx::gl {

enum class ObjectKind { Texture, Buffer };

/// The textures and buffers that one device has made in its context.
///
/// A resource can be dropped on any thread, or after the device, where no OpenGL call is possible. So its object
/// only reports here, and the drawing thread deletes it later.
class ObjectRegistry {
public:
    GLuint Create(ObjectKind kind);
    /// From any thread.
    void Retire(ObjectKind kind, GLuint name);

    void DeleteRetired();
    void DeleteAll();

private:
    using Entry = std::pair<ObjectKind, GLuint>;
    static void Delete(const Entry& entry);

    std::set<Entry> live_;
    std::mutex retiredMutex_;
    std::vector<Entry> retired_;
};

/// The copy of a resource in OpenGL.
class Object {
public:
    Object(std::shared_ptr<ObjectRegistry> registry, ObjectKind kind, std::uint64_t newSerial)
        : name(registry->Create(kind)), serial(newSerial), registry_(std::move(registry)), kind_(kind) {}
    ~Object() { registry_->Retire(kind_, name); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool BelongsTo(const ObjectRegistry& registry) const { return registry_.get() == &registry; }

    const GLuint name;
    const std::uint64_t serial;  ///< Unlike names, never used again: what is remembered about a binding.

    int firstLevel = 0;              ///< Of a texture.
    std::uint64_t paletteStamp = 0;  ///< Of a P8 texture: the palette that it was expanded with.
    int largestIndex = -1;           ///< Of a buffer, once it has served as indices.

private:
    std::shared_ptr<ObjectRegistry> registry_;
    ObjectKind kind_;
};

}  // namespace gfx::gl
