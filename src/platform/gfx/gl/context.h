#pragma once

namespace platform {
class GlSurface;
}

namespace gfx::gl {

/// A surface's OpenGL context as one device uses it. Asking the window system is slow, so this remembers
/// which context is current on the thread.
class Context {
public:
    explicit Context(platform::GlSurface& surface) : surface_(surface) {}
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    /// Asks the surface, whatever is remembered.
    bool MakeCurrent();
    bool EnsureCurrent();

    platform::GlSurface& Surface() const { return surface_; }

private:
    platform::GlSurface& surface_;
};

}  // namespace gfx::gl
