#pragma once

#include "platform/display/display.h"

namespace platform {

/// An OpenGL 3.3 core context and the place where its pictures are shown: a window, or nowhere.
///
/// This is all that the graphics device knows of the window system, and the window system of the device.
class GlSurface {
public:
    virtual ~GlSurface() = default;

    /// Makes the context current on the calling thread. False when there is no such context to be had.
    virtual bool MakeCurrent() = 0;
    virtual void SwapBuffers() = 0;
    virtual Extent Size() const = 0;
    /// The framebuffer object whose contents `SwapBuffers` shows.
    virtual unsigned DefaultFramebuffer() const = 0;
};

}  // namespace platform
