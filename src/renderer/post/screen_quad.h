#pragma once

#include <optional>

#include "platform/gfx/device.h"

/// Rectangles over the whole current render target, placed so that texel centres fall on pixel centres.
/// They bind no texture and set no blending: the caller does. Without a device nothing is drawn.

/// The texture coordinates of a quad's edges; by default the whole texture, once.
struct QuadCoords {
    float left = 0, top = 0, right = 1, bottom = 1;
    bool operator==(const QuadCoords&) const = default;
};

/// These three draw without the depth test and leave it on, however they found it.
void DrawFullScreenQuad(float left = 0, float top = 0, float right = 1, float bottom = 1);
void DrawFullScreenQuadCoords(const QuadCoords& coords);
void DrawTintedQuad(const QuadCoords& coords, gfx::Argb colour);
/// The same over the pixels of `area` of the target alone.
void DrawQuadOver(const gfx::Rect& area, const QuadCoords& coords);

/// `DrawFullScreenQuad` for the texture of stage 0, which it filters only when that is not of the target's size.
void DrawWholePicture();

/// These two lie at depth `z` and leave the depth test to the caller, so the scene can decide where they show.
void DrawQuadAtDepth(const QuadCoords& coords, float z);
void DrawTintedQuadAtDepth(const QuadCoords& coords, float z, gfx::Argb colour);

/// Fills a render target with transparent black.
void ClearTexture(const gfx::TexturePtr& target);

gfx::Rect TextureRect(const gfx::Texture& texture);
/// The same without its outermost texels.
gfx::Rect InsideBorder(const gfx::Texture& texture);

/// The coordinates with which a quad over all of `destination` lays `sourceRect` over `destinationRect`.
/// A rectangle that is left out is the whole of its texture.
QuadCoords MapTextureCoords(const gfx::Texture& source, const std::optional<gfx::Rect>& sourceRect,
                            const gfx::Texture& destination, const std::optional<gfx::Rect>& destinationRect);

/// False without a device.
bool CheckTextureFormat(gfx::Format format, gfx::FormatUse use);

/// Clamps sampler 0 of the device while it lives. A filtered picture of the screen that wrapped around would bleed
/// from each edge into the opposite one.
class ScopedClamp {
public:
    explicit ScopedClamp(gfx::Device& device) : sampler_(device.State().samplers[0]), before_(sampler_) {
        sampler_.SetAddress(gfx::Address::Clamp);
    }
    ~ScopedClamp() {
        sampler_.addressU = before_.addressU;
        sampler_.addressV = before_.addressV;
    }
    ScopedClamp(const ScopedClamp&) = delete;
    ScopedClamp& operator=(const ScopedClamp&) = delete;

private:
    gfx::Sampler& sampler_;
    gfx::Sampler before_;
};

/// Sets the renderer's states for laying `texture`, filtered and tinted by the quad's colour, over the picture with
/// no regard to depth: opaque, or blended by the quad's alpha.
void SetPictureStates(const gfx::TexturePtr& texture, bool blended);
