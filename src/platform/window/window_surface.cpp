#include "platform/window/window_surface.h"

#include <QScreen>
#include <thread>

namespace platform {

int RefreshRateOf(const QScreen& screen) {
    constexpr int kLowestPlausibleRate = 24;
    const int rate = qRound(screen.refreshRate());
    return rate >= kLowestPlausibleRate ? rate : 60;
}

WindowSurface::WindowSurface(std::function<void()> onExposed) : onExposed_(std::move(onExposed)) {
    QSurfaceFormat wanted;
    wanted.setRenderableType(QSurfaceFormat::OpenGL);
    wanted.setVersion(3, 3);
    wanted.setProfile(QSurfaceFormat::CoreProfile);

    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(wanted);
    setFlags(Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    context_.setFormat(wanted);
    context_.create();
}

bool WindowSurface::MakeCurrent() {
    return context_.isValid() && context_.format().version() >= qMakePair(3, 3) && context_.makeCurrent(this);
}

void WindowSurface::SwapBuffers() {
    if (isExposed()) context_.swapBuffers(this);

    // A little short of a refresh, so that a driver that does wait is never made to miss one.
    const auto period = std::chrono::microseconds(980'000) / RefreshRateOf(*screen());
    std::this_thread::sleep_until(nextSwap_);
    nextSwap_ = std::max(nextSwap_ + period, std::chrono::steady_clock::now());
}

Extent WindowSurface::Size() const {
    const QSize pixels = size() * devicePixelRatio();
    return {pixels.width(), pixels.height()};
}

void WindowSurface::exposeEvent(QExposeEvent*) {
    if (isExposed()) onExposed_();
}

}  // namespace platform
