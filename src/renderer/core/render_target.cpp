#include "renderer/core/render_target.h"

#include <vector>

#include "renderer/core/renderer_state.h"
#include "renderer/textures/texture_record.h"

namespace {

struct StackLevel {
    gfx::TexturePtr colourBefore;
    gfx::TexturePtr depthBefore;
    gfx::Viewport viewport;  ///< Of the target that was pushed.
};

std::vector<StackLevel> targetStack;

}  // namespace

bool agCreateRenderTarget(RenderTarget& target, const RenderTargetDesc& desc) {
    target = {.format = desc.format,
              .width = desc.width,
              .height = desc.height,
              .viewportWidth = desc.viewportWidth > 0 ? desc.viewportWidth : desc.width,
              .viewportHeight = desc.viewportHeight > 0 ? desc.viewportHeight : desc.height,
              .depthFormat = desc.depthFormat};
    if (!agCheckTextureFormat(desc.format, gfx::FormatUse::RenderTarget)) return false;

    if (desc.depthKind != RenderTargetDepth::None) {
        if (!agCheckTextureFormat(desc.depthFormat, gfx::FormatUse::DepthStencil)) return false;
        target.depth = gfx::Texture::CreateTarget(desc.width, desc.height, desc.depthFormat);
        if (!target.depth) return false;
    }
    target.colour = gfx::Texture::CreateTarget(desc.width, desc.height, desc.format);
    if (!target.colour) agReleaseRenderTarget(target);
    return target.colour != nullptr;
}

void agReleaseRenderTarget(RenderTarget& target) {
    target.colour.reset();
    target.depth.reset();
}

bool agPushRenderTarget(const RenderTarget& target) {
    gfx::Device* device = agDevice();
    if (!device || !target.colour) return false;

    StackLevel level{device->RenderTarget(),
                     device->DepthTarget(),
                     {.width = target.viewportWidth, .height = target.viewportHeight}};
    if (!device->SetRenderTarget(target.colour)) return false;
    device->SetDepthTarget(target.depth);
    device->SetViewport(level.viewport);
    targetStack.push_back(std::move(level));
    return true;
}

void agPopRenderTarget() {
    if (targetStack.empty()) return;
    const StackLevel level = std::move(targetStack.back());
    targetStack.pop_back();

    gfx::Device* device = agDevice();
    if (!device) return;
    if (device->SetRenderTarget(level.colourBefore)) device->SetDepthTarget(level.depthBefore);
    const gfx::Texture& backBuffer = *device->BackBuffer();
    device->SetViewport(targetStack.empty() ? gfx::Viewport{.width = backBuffer.Width(), .height = backBuffer.Height()}
                                            : targetStack.back().viewport);
}

bool agCheckTextureFormat(gfx::Format format, gfx::FormatUse use) {
    return agDevice() && gfx::IsFormatSupported(format, use);
}

void agWrapRenderTargetTexture(const RenderTarget& target, TextureRecord& record) {
    record = {.texture = target.colour};
}

void agClearTarget() {
    if (agDevice()) agDevice()->Clear({.color = 0});
}

void agClearTargetAndDepth() {
    if (agDevice()) agDevice()->Clear({.color = 0, .depth = 1.0f, .stencil = 0});
}
