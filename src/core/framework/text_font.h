#pragma once

#include "platform/gfx/device.h"

/// The device objects of the framework's debug font: the printable ASCII characters in one texture, and a vertex
/// buffer for their quads. The game draws its own text with `CJorFont` instead.
class CD3DTextFont {
public:
    CD3DTextFont(int pointSize, bool bold, bool italic = false) : pointSize_(pointSize), bold_(bold), italic_(italic) {}

    /// Takes the smallest texture that holds the characters, and shrinks them if the device's largest does not.
    void InitDeviceObjects(const gfx::Device& device);
    void RestoreDeviceObjects();
    void InvalidateDeviceObjects() { vertices_.reset(); }
    void DeleteDeviceObjects() { texture_.reset(); }

    const gfx::TexturePtr& Texture() const { return texture_; }

private:
    int pointSize_;
    bool bold_;
    bool italic_;
    gfx::TexturePtr texture_;
    gfx::BufferPtr vertices_;
};

struct DebugFontHolder {
    CD3DTextFont font{12, true};
};
