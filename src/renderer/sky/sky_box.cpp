#include "renderer/sky/sky_box.h"

#include "renderer/core/renderer_state.h"
#include "renderer/draw/blend_presets.h"
#include "renderer/draw/pass_state.h"
#include "renderer/draw/stage_setup.h"
#include "renderer/shaders/shader_set.h"

namespace {

constexpr float kHalfEdge = 5;
constexpr int kCorners = 8;

struct SkyVertex {
    static constexpr gfx::VertexFormat kFormat = gfx::vertex::kPosition | gfx::vertex::kDiffuse |
                                                 gfx::vertex::kSpecular | gfx::vertex::TexCoordSets(1) |
                                                 gfx::vertex::ThreeFloatSet(0);
    Vec3 position;
    gfx::Argb diffuse = 0;
    gfx::Argb specular = 0;
    Vec3 direction;
};

/// Facing inward.
constexpr std::array<std::uint16_t, 36> kTriangles{0, 1, 2, 1, 3, 2, 0, 2, 4, 6, 4, 2, 6, 5, 4, 6, 7, 5,
                                                   1, 5, 3, 3, 5, 7, 2, 3, 6, 6, 3, 7, 0, 4, 1, 4, 5, 1};

std::array<SkyVertex, kCorners> BoxVertices(float brightness) {
    const gfx::Argb grey = agColourByte(brightness) * 0x01010101;
    std::array<SkyVertex, kCorners> vertices;
    for (int i = 0; i < kCorners; ++i) {
        const Vec3 corner{i & 1 ? 1.0f : -1.0f, i & 2 ? -1.0f : 1.0f, i & 4 ? -1.0f : 1.0f};
        vertices[i] = {.position = kHalfEdge * corner, .diffuse = grey, .direction = Normalized(corner)};
    }
    return vertices;
}

}  // namespace

void agDrawSkyBox(const AgSkyMap& slot, float brightness) {
    agSetClampedTexture(0, slot.reflectionCube);
    agSetStage(0, combine::kTextureTimesDiffuse, combine::kTextureTimesDiffuse);
    agSetVertexProgram(nullptr);
    agSetVertexFormat(SkyVertex::kFormat);
    // The texture stages would clamp the sky's brightness.
    if (agPassState().hdrMode) agSetPixelShader(agShaderSet().cubeColour);
    agDevice()->DrawVertices(gfx::Primitive::TriangleList, BoxVertices(brightness), kTriangles);
    agSetPixelShader(nullptr);
}

void agDrawSkyMaps(std::span<const AgSkyMap> slots) {
    float totalWeight = 0;
    for (const AgSkyMap& slot : slots) totalWeight += slot.weight;

    gfx::RenderState& state = agDevice()->State();
    state.lighting.enabled = false;
    state.world = Mat4::Identity();
    agBlendOpaque();
    for (const AgSkyMap& slot : slots) {
        if (!(slot.weight > 0)) continue;
        agDrawSkyBox(slot, slot.weight / totalWeight);
        agBlendAdd();
    }
    state.lighting.enabled = true;
}
