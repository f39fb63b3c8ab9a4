#pragma once

#include <utility>

#include "platform/gfx/gl/resource_cache.h"

namespace gfx::gl {

/// Attaches targets to the two framebuffer objects: one to draw into, one to read from.
class Framebuffers {
public:
    explicit Framebuffers(ResourceCache& resources);
    ~Framebuffers();
    Framebuffers(const Framebuffers&) = delete;
    Framebuffers& operator=(const Framebuffers&) = delete;

    /// `depth` is left out when it is null or does not cover `color`.
    void BindForDrawing(Texture& color, Texture* depth);

    Image Read(Texture& target);

    /// Stretches `source` over a framebuffer of OpenGL's own orientation. The scissor test must be off.
    void CopyUpright(Texture& source, GLuint destination, int width, int height);

    /// After something else may have bound a framebuffer.
    void ForgetBinding() { drawBound_ = false; }

    /// True once after another colour target has been attached: for the first draw into it.
    bool TakeFirstDraw() { return !std::exchange(drawnInto_, true); }

private:
    void BindForReading(Texture& target);

    ResourceCache& resources_;
    GLuint draw_ = 0, read_ = 0;
    bool drawBound_ = false;
    bool drawnInto_ = false;
    std::uint64_t colorSerial_ = 0, depthSerial_ = 0;
};

}  // namespace gfx::gl
