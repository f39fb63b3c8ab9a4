#include "renderer/post/screen_quad.h"

#include "renderer/core/render_states.h"
#include "renderer/core/render_target.h"
#include "renderer/core/renderer_state.h"

namespace {

constexpr float kUntestedDepth = 0.5f;
constexpr gfx::Argb kNoTint = 0xFFFFFFFF;

struct QuadVertex {
    float x, y, z, rhw;
    gfx::Argb colour;
    float u, v;
};

void DrawCorners(const gfx::Rect& area, const QuadCoords& coords, float z, gfx::Argb colour) {
    gfx::Device* device = agDevice();
    if (!device) return;
    constexpr float kStart = -0.5f;
    const float left = kStart + area.left, top = kStart + area.top;
    const float right = kStart + area.right, bottom = kStart + area.bottom;
    const QuadVertex corners[] = {{left, top, z, 1, colour, coords.left, coords.top},
                                  {right, top, z, 1, colour, coords.right, coords.top},
                                  {left, bottom, z, 1, colour, coords.left, coords.bottom},
                                  {right, bottom, z, 1, colour, coords.right, coords.bottom}};
    device->SetVertexFormat(gfx::vertex::kScreenPosition | gfx::vertex::kDiffuse | gfx::vertex::TexCoordSets(1));
    device->DrawVertices(gfx::Primitive::TriangleStrip, corners);
}

}  // namespace

void DrawFullScreenQuad(float left, float top, float right, float bottom) {
    DrawFullScreenQuadCoords({left, top, right, bottom});
}

void DrawFullScreenQuadCoords(const QuadCoords& coords) {
    DrawTintedQuad(coords, kNoTint);
}

void DrawWholePicture() {
    const gfx::Device* device = agDevice();
    if (!device || !device->GetTexture(0)) return;
    const bool stretched = TextureRect(*device->GetTexture(0)) != TextureRect(*device->RenderTarget());
    agSetRenderState(AgRenderStateId::TextureFilter, stretched);
    DrawFullScreenQuad();
}

void DrawTintedQuad(const QuadCoords& coords, gfx::Argb colour) {
    agSetRenderState(AgRenderStateId::DepthTest, false);
    DrawTintedQuadAtDepth(coords, kUntestedDepth, colour);
    agSetRenderState(AgRenderStateId::DepthTest, true);
}

void DrawQuadAtDepth(const QuadCoords& coords, float z) {
    DrawTintedQuadAtDepth(coords, z, kNoTint);
}

void DrawQuadOver(const gfx::Rect& area, const QuadCoords& coords) {
    agSetRenderState(AgRenderStateId::DepthTest, false);
    DrawCorners(area, coords, kUntestedDepth, kNoTint);
    agSetRenderState(AgRenderStateId::DepthTest, true);
}

void DrawTintedQuadAtDepth(const QuadCoords& coords, float z, gfx::Argb colour) {
    if (const gfx::Device* device = agDevice()) DrawCorners(TextureRect(*device->RenderTarget()), coords, z, colour);
}

void ClearTexture(const gfx::TexturePtr& target) {
    if (gfx::Device* device = agDevice()) device->Fill(target, 0);
}

gfx::Rect TextureRect(const gfx::Texture& texture) {
    return {0, 0, texture.Width(), texture.Height()};
}

gfx::Rect InsideBorder(const gfx::Texture& texture) {
    return {1, 1, texture.Width() - 1, texture.Height() - 1};
}

QuadCoords MapTextureCoords(const gfx::Texture& source, const std::optional<gfx::Rect>& sourceRect,
                            const gfx::Texture& destination, const std::optional<gfx::Rect>& destinationRect) {
    QuadCoords coords;
    const auto moveInwards = [&coords](const gfx::Texture& texture, const gfx::Rect& rect, float sign) {
        const float width = texture.Width(), height = texture.Height();
        coords.left += sign * rect.left / width;
        coords.top += sign * rect.top / height;
        coords.right -= sign * (width - rect.right) / width;
        coords.bottom -= sign * (height - rect.bottom) / height;
    };
    if (sourceRect) moveInwards(source, *sourceRect, 1);
    if (destinationRect) moveInwards(destination, *destinationRect, -1);
    return coords;
}

bool CheckTextureFormat(gfx::Format format, gfx::FormatUse use) {
    return agCheckTextureFormat(format, use);
}

void SetPictureStates(const gfx::TexturePtr& texture, bool blended) {
    agSetRenderState(AgRenderStateId::DepthTest, false);
    agSetRenderState(AgRenderStateId::DepthWrite, false);
    agSetRenderState(AgRenderStateId::TextureFilter, true);
    agSetRenderState(AgRenderStateId::TextureCombine, AgTextureCombine::ModulateVertexAlpha);
    agSetRenderState(AgRenderStateId::AlphaBlend, blended);
    if (blended) agSetRenderState(AgRenderStateId::BlendMode, AgBlendMode::Normal);
    if (gfx::Device* device = agDevice()) device->SetTexture(0, texture);
}
