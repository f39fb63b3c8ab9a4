#pragma once

#include "renderer/core/immediate.h"
#include "renderer/core/render_states.h"
#include "renderer/core/renderer_state.h"

namespace test {

/// A flat rectangle of pixels at depth `z`, in a grey that may be brighter than 1.
inline void PaintGrey(const gfx::Rect& rect, float level, float z = 0.5f) {
    gfx::Device& device = *agDevice();
    agSetRenderStatePreset();
    device.SetPixelProgram(device.CreatePixelProgram({"grey", {"vec4 Main() { return c[0]; }"}}));
    device.SetPixelConstants(0, gfx::Float4{level, level, level, 1});
    const AgScreenRecord corners[] = {{.position = {rect.left - 0.5f, rect.top - 0.5f, z}},
                                      {.position = {rect.right - 0.5f, rect.bottom - 0.5f, z}}};
    agDrawPrimitives(AgPrimitiveMode::Rectangles, corners);
    device.SetPixelProgram(nullptr);
}

}  // namespace test
