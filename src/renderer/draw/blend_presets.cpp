#include "renderer/draw/blend_presets.h"

#include "platform/gfx/device.h"
#include "renderer/core/renderer_state.h"

namespace {

using enum gfx::BlendFactor;

void Blend(gfx::BlendFactor source, gfx::BlendFactor destination) {
    agDevice()->State().blend = {.enabled = true, .source = source, .destination = destination};
}

}  // namespace

void agBlendOpaque() {
    agDevice()->State().blend.enabled = false;
}

void agBlendAdd() {
    Blend(One, One);
}

void agBlendAddAlpha() {
    Blend(SrcAlpha, One);
}

void agBlendDarken() {
    Blend(Zero, InvSrcColor);
}

void agBlendDarkenAlpha() {
    Blend(Zero, InvSrcAlpha);
}

void agBlendMultiply() {
    Blend(DestColor, Zero);
}

void agBlendAlpha() {
    Blend(SrcAlpha, InvSrcAlpha);
}

void agBlendOver() {
    Blend(One, InvSrcAlpha);
}
