#pragma once

#include <cstdint>

#include "platform/gfx/capabilities.h"
#include "platform/gfx/texture.h"

struct TextureRecord;

enum class RenderTargetDepth : std::uint32_t { None = 0, Surface = 1, Texture = 2 };

struct RenderTargetDesc {
    gfx::Format format = gfx::Format::A8R8G8B8;
    int width = 0;
    int height = 0;
    int viewportWidth = 0;  ///< 0 or less: the whole width.
    int viewportHeight = 0;
    RenderTargetDepth depthKind = RenderTargetDepth::None;
    gfx::Format depthFormat = gfx::Format::D24S8;
};

/// A texture to draw into, with a depth buffer of its own or none.
struct RenderTarget {
    gfx::Format format = gfx::Format::Unknown;
    int width = 0;
    int height = 0;
    int viewportWidth = 0;
    int viewportHeight = 0;
    gfx::Format depthFormat = gfx::Format::Unknown;
    gfx::TexturePtr colour;
    gfx::TexturePtr depth;

    explicit operator bool() const { return colour != nullptr; }
};

/// False, leaving `target` without textures, when there is no device or it cannot have such a target.
bool agCreateRenderTarget(RenderTarget& target, const RenderTargetDesc& desc);
void agReleaseRenderTarget(RenderTarget& target);

/// Draws into `target` from now on. False when it cannot be drawn into; nothing is pushed then, so do not pop.
bool agPushRenderTarget(const RenderTarget& target);
/// Returns to the targets of before the push, with the viewport of the push before it or else the back buffer's.
void agPopRenderTarget();

/// False without a device.
bool agCheckTextureFormat(gfx::Format format, gfx::FormatUse use);

/// Makes `record` stand for the target's colour texture, for agSetTexture.
void agWrapRenderTargetTexture(const RenderTarget& target, TextureRecord& record);

/// To transparent black; depth to 1 and stencil to 0.
void agClearTarget();
void agClearTargetAndDepth();
