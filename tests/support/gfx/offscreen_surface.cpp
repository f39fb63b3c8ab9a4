#include "support/gfx/offscreen_surface.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace test {
namespace {

// clang-format off
constexpr EGLint kConfig[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                              EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
constexpr EGLint kContext[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
// clang-format on

/// Opened once, and kept until the process ends.
EGLDisplay SharedDisplay() {
    static const EGLDisplay kDisplay = [] {
        const EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
        return eglInitialize(display, nullptr, nullptr) ? display : EGL_NO_DISPLAY;
    }();
    return kDisplay;
}

}  // namespace

OffscreenSurface::OffscreenSurface(platform::Extent size) : size_(size) {
    const EGLDisplay display = SharedDisplay();
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!eglBindAPI(EGL_OPENGL_API) || !eglChooseConfig(display, kConfig, &config, 1, &found) || found == 0) return;
    const EGLint extent[] = {EGL_WIDTH, size.width, EGL_HEIGHT, size.height, EGL_NONE};
    pixelBuffer_ = eglCreatePbufferSurface(display, config, extent);
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, kContext);
}

OffscreenSurface::~OffscreenSurface() {
    if (eglGetCurrentContext() == context_)
        eglMakeCurrent(SharedDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(SharedDisplay(), context_);
    eglDestroySurface(SharedDisplay(), pixelBuffer_);
}

bool OffscreenSurface::MakeCurrent() {
    return context_ && eglMakeCurrent(SharedDisplay(), pixelBuffer_, pixelBuffer_, context_);
}

gfx::Image OffscreenSurface::Shown() const {
    gfx::Image image{size_.width, size_.height};
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    for (int y = 0; y < image.height; ++y) {
        glReadPixels(0, image.height - 1 - y, image.width, 1, GL_RGBA, GL_FLOAT,
                     &image.pixels[static_cast<std::size_t>(y) * image.width]);
    }
    return image;
}

}  // namespace test
