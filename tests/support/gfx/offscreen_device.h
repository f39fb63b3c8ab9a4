#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/gfx/device.h"
#include "support/gfx/offscreen_surface.h"

namespace test {

/// A device that needs no display. Throws `std::runtime_error` when OpenGL 3.3 cannot be had.
class OffscreenDevice {
public:
    explicit OffscreenDevice(int width = 64, int height = 64);

    gfx::Device& operator*() const { return *device_; }
    gfx::Device* operator->() const { return device_.get(); }

    /// The back buffer as drawn so far.
    gfx::Image ReadBack() const { return device_->ReadPixels(device_->BackBuffer()); }
    /// The picture of the latest `Present`, at the size given to the constructor.
    gfx::Image Shown() const { return surface_.Shown(); }

private:
    OffscreenSurface surface_;
    std::unique_ptr<gfx::Device> device_;
};

/// A fixture with a 64 x 64 device; `device.Reset` gives it another size.
class DeviceTest : public testing::Test {
protected:
    gfx::Image ReadBack() const { return offscreen.ReadBack(); }

    OffscreenDevice offscreen;
    gfx::Device& device = *offscreen;
};

}  // namespace test
