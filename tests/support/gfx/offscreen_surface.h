#pragma once

#include "platform/display/gl_surface.h"
#include "platform/gfx/image.h"

namespace test {

/// An OpenGL context and a picture in memory, with no display behind them.
class OffscreenSurface final : public platform::GlSurface {
public:
    /// When OpenGL 3.3 cannot be had, `MakeCurrent` fails.
    explicit OffscreenSurface(platform::Extent size);
    ~OffscreenSurface() override;
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    bool MakeCurrent() override;
    void SwapBuffers() override {}
    platform::Extent Size() const override { return size_; }
    unsigned DefaultFramebuffer() const override { return 0; }

    /// What a window would show: the latest presented picture. The context must be current.
    gfx::Image Shown() const;

private:
    platform::Extent size_;
    void* context_ = nullptr;
    void* pixelBuffer_ = nullptr;
};

}  // namespace test
