#include "platform/gfx/gl/context.h"

#include "platform/display/gl_surface.h"

namespace gfx::gl {
namespace {

thread_local const Context* currentContext = nullptr;

}  // namespace

Context::~Context() {
    if (currentContext == this) currentContext = nullptr;
}

bool Context::MakeCurrent() {
    currentContext = surface_.MakeCurrent() ? this : nullptr;
    return currentContext != nullptr;
}

bool Context::EnsureCurrent() {
    return currentContext == this || MakeCurrent();
}

}  // namespace gfx::gl
