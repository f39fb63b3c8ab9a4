#include "platform/gfx/gl/state_uniforms.h"

#include <algorithm>

#include "platform/gfx/transforms.h"

namespace gfx::gl {
namespace {

/// A hair under half a pixel, too little to change which pixels are covered. A quad on whole-number corners
/// samples exactly on the borders between texels; this settles it for the texel that begins there.
constexpr float kPixelShift = 0.5f - 1.0f / 1024;

/// One light as shaders/fixed_vertex.glsl reads it.
struct ViewLight {
    Color diffuse, specular, ambient;
    Float4 place, attenuationAndRange;
};

template <typename T>
void Set(Uniform& uniform, const T& value) {
    uniform.Set(AsFloats(std::span(&value, 1)));
}

Matrix PixelsToClip(const Viewport& viewport) {
    Matrix result;
    result.m[0][0] = 2.0f / viewport.width;
    result.m[1][1] = -2.0f / viewport.height;
    result.m[3][0] = -1 - viewport.x * result.m[0][0];
    result.m[3][1] = 1 - viewport.y * result.m[1][1];
    return result;
}

/// The columns of the inverse transpose of the upper 3 x 3: its cofactors over its determinant.
std::array<Float4, 3> NormalMatrixColumns(const Matrix& matrix) {
    const auto& m = matrix.m;
    std::array<Float4, 3> columns{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int r1 = (row + 1) % 3, r2 = (row + 2) % 3, c1 = (column + 1) % 3, c2 = (column + 2) % 3;
            columns[column][row] = m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1];
        }
    }
    const float determinant = m[0][0] * columns[0][0] + m[0][1] * columns[1][0] + m[0][2] * columns[2][0];
    const float scale = determinant != 0 ? 1 / determinant : 1;
    for (Float4& column : columns) {
        for (float& value : column) value *= scale;
    }
    return columns;
}

void SetTransforms(DeviceUniforms& uniforms, const FixedVertexKey& key, const RenderState& state) {
    const Matrix world = key.blendMatrices > 0 ? Matrix() : state.world;
    Set(uniforms.objectToClip, Transpose(ObjectToClip(world, state.view, state.projection)));
    if (uniforms.objectToView.IsUsed() || uniforms.normalToView.IsUsed()) {
        const Matrix objectToView = Multiply(world, state.view);
        Set(uniforms.objectToView, Transpose(objectToView));
        Set(uniforms.normalToView, NormalMatrixColumns(objectToView));
    }
    if (uniforms.stageTransforms.IsUsed()) {
        std::array<Matrix, kStageCount> columns;
        std::ranges::transform(state.stages, columns.begin(), Transpose, &TextureStage::transform);
        Set(uniforms.stageTransforms, columns);
    }
}

ViewLight ToViewSpace(const Light& light, const Matrix& view) {
    Float4 place;
    if (light.type == LightType::Directional) {
        const Float3 travel = Normalize(TransformDirection(light.direction, view));
        place = {-travel.x, -travel.y, -travel.z, 0};
    } else {
        const Float3 turned = TransformDirection(light.position, view);
        place = {turned.x + view.m[3][0], turned.y + view.m[3][1], turned.z + view.m[3][2], 1};
    }
    return {light.diffuse, light.specular, light.ambient, place,
            Float4{light.attenuation0, light.attenuation1, light.attenuation2, light.range}};
}

void SetLighting(DeviceUniforms& uniforms, const FixedVertexKey& key, const RenderState& state) {
    const Material& material = state.material;
    Set(uniforms.material, std::array{material.diffuse, material.ambient, material.specular, material.emissive,
                                      Color{material.power}, ToColor(state.lighting.ambient)});

    std::array<ViewLight, kLightCount> lights;
    std::size_t nextDirectional = 0, nextPoint = key.directionalLights;
    for (int i = 0; i < kLightCount; ++i) {
        if (!state.lighting.lightEnabled[i]) continue;
        const Light& light = state.lighting.lights[i];
        lights[light.type == LightType::Directional ? nextDirectional++ : nextPoint++] = ToViewSpace(light, state.view);
    }
    uniforms.lights.Set(AsFloats(std::span(lights).first(nextPoint)));
}

void SetFog(DeviceUniforms& uniforms, const FogState& fog) {
    constexpr float kShortestRange = 1e-4f;
    const float range = fog.end != fog.start ? fog.end - fog.start : kShortestRange;
    Set(uniforms.fogRange, Float4{-1 / range, fog.end / range});
    Set(uniforms.fogColor, ToColor(fog.color));
}

}  // namespace

void SetStateUniforms(DeviceUniforms& uniforms, const PipelineKey& key, const RenderState& state,
                      const Viewport& viewport) {
    Set(uniforms.pixelShift,
        Float4{2 * kPixelShift / viewport.width, 2 * kPixelShift / viewport.height, state.pointSize});
    Set(uniforms.alphaReference, Float4{static_cast<float>(state.alphaTest.reference)});
    if (key.applyFog) SetFog(uniforms, state.fog);
    if (key.vertexProgram) return;

    if (key.fixedVertex.pretransformed) {
        Set(uniforms.objectToClip, Transpose(PixelsToClip(viewport)));
    } else {
        SetTransforms(uniforms, key.fixedVertex, state);
    }
    if (key.fixedVertex.lighting) SetLighting(uniforms, key.fixedVertex, state);
}

}  // namespace gfx::gl
