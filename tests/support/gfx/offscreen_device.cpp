#include "support/gfx/offscreen_device.h"

#include <stdexcept>

namespace test {

OffscreenDevice::OffscreenDevice(int width, int height) : surface_({width, height}) {
    std::string error;
    device_ = gfx::Device::Create(surface_, width, height, error);
    if (!device_) throw std::runtime_error(error);
}

}  // namespace test
