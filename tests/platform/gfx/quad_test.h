#pragma once

#include <algorithm>

#include "support/gfx/offscreen_device.h"
#include "support/gfx/pictures.h"

namespace gfx {

/// A black 64 x 64 target, and screen-space quads to draw on it.
class QuadTest : public test::DeviceTest {
protected:
    static constexpr int kSize = 64;
    static constexpr Argb kWhite = 0xFFFFFFFF;

    struct ScreenVertex {
        float x, y, z, rhw;
        Argb color;
        float u, v;
    };

    QuadTest() { ClearTo(0xFF000000); }

    void ClearTo(Argb color) { device.Clear({.color = color, .depth = 1.0f, .stencil = 0}); }

    /// Wound clockwise, with coordinates from 0 to `repeats`.
    void DrawRect(Rect rect, Argb color, float z = 0.5f, float repeats = 1) {
        const float left = rect.left - 0.5f, top = rect.top - 0.5f, right = rect.right - 0.5f,
                    bottom = rect.bottom - 0.5f;
        const ScreenVertex corners[] = {{left, top, z, 1, color, 0, 0},
                                        {right, top, z, 1, color, repeats, 0},
                                        {left, bottom, z, 1, color, 0, repeats},
                                        {right, bottom, z, 1, color, repeats, repeats}};
        UseScreenVertices();
        device.DrawVertices(Primitive::TriangleStrip, corners);
    }

    void Cover(Argb color = kWhite, float z = 0.5f) { DrawRect({0, 0, kSize, kSize}, color, z); }

    void UseScreenVertices() {
        device.SetVertexFormat(vertex::kScreenPosition | vertex::kDiffuse | vertex::TexCoordSets(1));
    }

    testing::AssertionResult CentreIs(Argb rgb, int tolerance = 1) {
        return test::PixelIs(ReadBack(), kSize / 2, kSize / 2, rgb, tolerance);
    }

    static TexturePtr MakeTexture(int width, const std::vector<Argb>& texels) {
        TexturePtr texture = Texture::Create(width, static_cast<int>(texels.size()) / width, 1, Format::A8R8G8B8);
        std::ranges::copy(texels, texture->Lock().As<Argb>().begin());
        return texture;
    }

    RenderState& state = device.State();
};

}  // namespace gfx
