#pragma once

#include <functional>

#include "support/gfx/offscreen_device.h"
#include "support/temp_dir.h"

namespace test {

/// The 2D draw library on a device that needs no display, working in the program folder of an empty installation.
class Offscreen2d {
public:
    explicit Offscreen2d(int width = 64, int height = 64);
    ~Offscreen2d();

    gfx::Device& Device() const { return *device_; }

    /// Writes the file that the game knows as "../data/" + `name`.
    void WriteData(const std::string& name, ByteSpan bytes) const;
    /// The same for a 32-bit TGA image.
    void WriteTga(const std::string& name, int width, int height,
                  const std::function<gfx::Argb(int x, int y)>& pixelAt) const;

    /// Draws the queue over a plain background and reads the picture back.
    gfx::Image Flush(gfx::Argb background = 0xFF000000) const;

private:
    TempDir installation_;
    OffscreenDevice device_;
};

}  // namespace test
