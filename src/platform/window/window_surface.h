#pragma once

#include <QOpenGLContext>
#include <QWindow>
#include <chrono>
#include <functional>

#include "platform/display/gl_surface.h"

namespace platform {

/// The native child window that OpenGL draws into. It takes no input: that falls through to the `ClientArea`.
class WindowSurface final : public QWindow, public GlSurface {
public:
    explicit WindowSurface(std::function<void()> onExposed);

    bool MakeCurrent() override;
    /// Returns no faster than the screen refreshes, also where the driver does not wait for it.
    void SwapBuffers() override;
    Extent Size() const override;
    unsigned DefaultFramebuffer() const override { return context_.defaultFramebufferObject(); }

private:
    void exposeEvent(QExposeEvent*) override;

    std::function<void()> onExposed_;
    QOpenGLContext context_;
    std::chrono::steady_clock::time_point nextSwap_;
};

/// In hertz; 60 for a screen that does not know its own.
int RefreshRateOf(const QScreen& screen);

}  // namespace platform
