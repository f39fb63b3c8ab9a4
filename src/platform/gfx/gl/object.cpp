#include "platform/gfx/gl/object.h"

namespace gfx::gl {

GLuint ObjectRegistry::Create(ObjectKind kind) {
    GLuint name = 0;
    (kind == ObjectKind::Texture ? glGenTextures : glGenBuffers)(1, &name);
    live_.emplace(kind, name);
    return name;
}

void ObjectRegistry::Retire(ObjectKind kind, GLuint name) {
    const std::lock_guard guard(retiredMutex_);
    retired_.emplace_back(kind, name);
}

void ObjectRegistry::DeleteRetired() {
    const std::lock_guard guard(retiredMutex_);
    for (const Entry& entry : retired_) {
        Delete(entry);
        live_.erase(entry);
    }
    retired_.clear();
}

void ObjectRegistry::DeleteAll() {
    for (const Entry& entry : live_) Delete(entry);
    live_.clear();
}

void ObjectRegistry::Delete(const Entry& entry) {
    (entry.first == ObjectKind::Texture ? glDeleteTextures : glDeleteBuffers)(1, &entry.second);
}

}  // namespace gfx::gl
