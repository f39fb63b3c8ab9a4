#include "renderer/draw/special_passes.h"

#include "renderer/core/colours.h"
#include "renderer/core/renderer_state.h"
#include "renderer/draw/lit_passes.h"
#include "renderer/draw/lookup_textures.h"
#include "renderer/shaders/registers.h"

using namespace vertex_register;

namespace {

/// From a light's clip space to the coordinates of its shadow map, times w; the third column carries w.
constexpr Mat4 kShadowMapMatrix{{{0.5f, 0, 0, 0}, {0, -0.5f, 0, 0}, {0, 0, 0, 0}, {0.5f, 0.5f, 1, 1}}};

Vec4 CurrentColour() {
    return Rgba(agState().currentMaterial.diffuse);
}

void UseProgramWithColour(const AgDrawContext& context, AgVertexSlot slot) {
    context.UseProgram(slot);
    agSetVertexConstant(kColour, CurrentColour());
}

void agPassPlain(const AgDrawContext& context) {
    context.UseFixedVertexStage();
    context.Draw();
}

/// In the instance's ambient light alone.
void agPassPlainSkinned(const AgDrawContext& context) {
    constexpr std::array<Vec4, 2 * AgLightEnvironment::kMaxLights> kNoLights{};
    const gfx::Material& material = agState().currentMaterial;
    UseProgramWithColour(context, AgVertexSlot::VertexLitSpecular);
    agSetVertexConstant(kVertexSpecular, Vec4::From(Rgb(material.specular), material.power));
    agSetVertexConstant(kVertexAmbient, Vec4::From(agState().instanceAmbient, 1));
    agSetVertexConstants(kVertexLights, kNoLights);
    context.BindCoordinates(1, 0);
    context.Draw();
}

/// Whatever colours the vertices have: they would tint a shadow mask.
void agPassColour(const AgDrawContext& context) {
    UseProgramWithColour(context, AgVertexSlot::Colour);
    context.BindCoordinates(1, AgBoundLayer{});
    context.Draw();
}

void agPassSphereMap(const AgDrawContext& context, const AgTransformConstants& transforms) {
    UseProgramWithColour(context, AgVertexSlot::SphereMap);
    transforms.agUploadViewMatrix();
    agUploadMatrix(kTextureMatrix, kSphereMapMatrix);
    context.Draw();
}

void agPassRefraction(const AgDrawContext& context, const AgTransformConstants& transforms) {
    UseProgramWithColour(context, AgVertexSlot::Refraction);
    transforms.agUploadViewMatrix();
    agSetVertexConstant(kScreenScale, {0.5f, -0.5f, 1, 1});
    agSetVertexConstant(kScreenOffset, {1, 1, 0, 0});
    agSetVertexConstant(kBend, {0.5f, -0.5f, 0, 0});
    context.Draw();
}

void agPassDepth(const AgDrawContext& context) {
    context.UseProgram(AgVertexSlot::Depth);
    agDevice()->SetTexture(0, agLookupTextures().depthRamp);
    agSetPixelShader(agShaderSet().depthOut);
    context.Draw();
}

void agPassProjector(const AgDrawContext& context, const AgTransformConstants& transforms) {
    UseProgramWithColour(context, AgVertexSlot::Projector);
    transforms.agUploadExtraMatrix();
    context.Draw();
}

void agPassShadowReceive(const AgDrawContext& context, const AgTransformConstants& transforms,
                         const SpecialPassDescriptor& descriptor) {
    const float u = descriptor.tapOffsetU;
    const float v = descriptor.tapOffsetV;
    const std::array<Vec4, 4> taps{{{u, v, 0, 0}, {-u, v, 0, 0}, {u, -v, 0, 0}, {-u, -v, 0, 0}}};
    const Vec3 toLight = TransformDirection(descriptor.lightDirection, Inverse(transforms.ToWorld()));

    UseProgramWithColour(context, AgVertexSlot::ShadowReceive);
    transforms.agUploadExtraMatrix();
    agUploadMatrix(kTextureMatrix, transforms.ToExtra() * kShadowMapMatrix);
    agSetVertexConstants(kShadowTaps, taps);
    agSetVertexConstant(kDepthBias, {descriptor.depthBias, 1, 0, 0});
    agSetVertexConstant(kToShadowLight, Vec4::From(toLight, 0));
    agSetPixelShader(descriptor.ontoWhite ? agShaderSet().shadowTestOnWhite : agShaderSet().shadowTest);
    context.Draw();
}

}  // namespace

void agDrawSpecialPass(const AgDrawContext& context, const AgTransformConstants& transforms,
                       const SpecialPassDescriptor& descriptor) {
    const bool depth = descriptor.kind == AgSpecialKind::Depth;
    if (descriptor.variant == AgSpecialVariant::Projected) {
        depth ? agPassShadowReceive(context, transforms, descriptor) : agPassProjector(context, transforms);
    } else if (depth) {
        agPassDepth(context);
    } else if (descriptor.variant == AgSpecialVariant::Refraction) {
        agPassRefraction(context, transforms);
    } else if (descriptor.variant == AgSpecialVariant::SphereMap) {
        agPassSphereMap(context, transforms);
    } else if (descriptor.kind == AgSpecialKind::FlatColour) {
        agPassColour(context);
    } else {
        context.Skinned() ? agPassPlainSkinned(context) : agPassPlain(context);
    }
}
