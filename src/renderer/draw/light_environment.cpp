#include "renderer/draw/light_environment.h"

#include <algorithm>

#include "renderer/core/colours.h"
#include "renderer/core/renderer_state.h"
#include "renderer/draw/pass_state.h"

namespace {

constexpr float kDirectionalLightDistance = 10000;

/// Where the model stands.
class ModelSpace {
public:
    explicit ModelSpace(const Mat4& world) : origin_(world[3].Xyz()), fromWorld_(Inverse(world)) {}

    const Vec3& Origin() const { return origin_; }
    AgTwoSpaceVector Point(const Vec3& world) const { return {world, TransformPoint(world, fromWorld_)}; }
    AgTwoSpaceVector Direction(const Vec3& world) const { return {world, TransformDirection(world, fromWorld_)}; }

private:
    Vec3 origin_;
    Mat4 fromWorld_;
};

AgShaderLight agBuildShaderLight(const gfx::Light& source, const ModelSpace& space) {
    AgShaderLight light;
    light.colour = light.arrivingColour = Rgb(source.diffuse);
    if (source.type == gfx::LightType::Point) {
        const Vec3 toLight = source.position.As<Vec3>() - space.Origin();
        light.position = space.Point(source.position.As<Vec3>());
        light.attenuation = {source.attenuation0, source.attenuation1, source.attenuation2};
        light.direction = space.Direction(Normalized(toLight));
        if (const float distance = Length(toLight); distance > 0) light.arrivingColour = light.colour / distance;
    } else {
        const Vec3 toLight = -source.direction.As<Vec3>();
        light.position = space.Point(space.Origin() + toLight * kDirectionalLightDistance);
        light.attenuation = {1, 0, 0};
        light.direction = space.Direction(toLight);
    }
    light.peak = std::max({0.0f, light.colour.x, light.colour.y, light.colour.z});
    light.unitColour = light.peak > 0 ? light.colour / light.peak : light.colour;
    return light;
}

void agBuildShaderLights(AgLightEnvironment& environment, const ModelSpace& space) {
    for (const AgLightSlot& slot : std::span(agPassState().lightSlots).first(AgLightEnvironment::kMaxLights)) {
        if (!slot.enabled) break;
        environment.lights[environment.lightCount++] = agBuildShaderLight(slot.light, space);
    }
}

void agSetAmbientConstants(AgLightEnvironment& environment, bool lit) {
    if (lit) {
        environment.ambientColour = agState().ambientColour;
        environment.groundColour = agState().groundColour;
    }
    agDevice()->State().lighting.ambient = agPackRgb(environment.ambientColour);
}

void agSetEyeConstants(AgLightEnvironment& environment, const ModelSpace& space) {
    const Mat4& view = agState().view;
    environment.toViewer = space.Direction(-view.Column(2).Xyz());
    environment.eye = space.Point(Inverse(view)[3].Xyz());
    environment.up = space.Direction({0, 1, 0});
}

void agSetFogConstants(AgLightEnvironment& environment, bool on) {
    const AgFog& fog = agState().fog;
    gfx::FogState& deviceFog = agDevice()->State().fog;
    deviceFog.enabled = on;
    deviceFog.start = fog.start;
    deviceFog.end = fog.end;
    if (!on) return;

    deviceFog.color = fog.packed;
    environment.fogRange = {fog.start, fog.end, fog.end - fog.start, 1};
    environment.fogColour = Vec4::From(Rgb(gfx::ToColor(fog.packed)), 1);
}

}  // namespace

AgLightEnvironment agBuildLightEnvironment(std::span<const Mat4> matrices, bool lit, bool fog) {
    AgLightEnvironment environment(matrices);
    if (lit) {
        const ModelSpace space(matrices.front());
        agBuildShaderLights(environment, space);
        agSetEyeConstants(environment, space);
    }
    agSetAmbientConstants(environment, lit);
    agSetFogConstants(environment, fog);
    return environment;
}
