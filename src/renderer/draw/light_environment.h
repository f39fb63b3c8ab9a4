#pragma once

#include <array>
#include <span>

#include "renderer/draw/transform_constants.h"

/// A point or a direction in both of the spaces that a part can be drawn in.
struct AgTwoSpaceVector {
    Vec3 world, object;
};

/// A light as the programs see it.
struct AgShaderLight {
    // For lighting each pixel. A directional light becomes a far point.
    AgTwoSpaceVector position;
    Vec3 colour;
    Vec3 attenuation;  ///< Constant, linear and quadratic.
    Vec3 unitColour;   ///< `colour` over `peak`.
    float peak = 0;    ///< The largest component of `colour`.

    // For lighting the vertices. A point light becomes directional, as it arrives at the model's origin.
    AgTwoSpaceVector direction;  ///< Toward the light.
    Vec3 arrivingColour;
};

/// Everything about the scene that the passes over one list of parts read.
struct AgLightEnvironment {
    static constexpr int kMaxLights = 3;

    explicit AgLightEnvironment(std::span<const Mat4> matrices) : transforms(matrices) {}

    std::span<const AgShaderLight> Lights() const { return std::span(lights).first(lightCount); }
    /// In the space of the selected part.
    const Vec3& Current(const AgTwoSpaceVector& v) const { return transforms.InObjectSpace() ? v.object : v.world; }

    AgTwoSpaceVector eye;
    AgTwoSpaceVector toViewer;  ///< Against the way that the camera looks.
    AgTwoSpaceVector up;

    std::array<AgShaderLight, kMaxLights> lights;
    int lightCount = 0;
    Vec3 ambientColour{1, 1, 1};
    Vec3 groundColour{1, 1, 1};

    Vec4 fogRange{0, 1, 1, 1};  ///< Start, end, end - start, 1.
    Vec4 fogColour;

    AgTransformConstants transforms;
};

/// Takes the lights from the first light slots, and sets the device's ambient light and fog.
/// When not `lit`, there are no lights and the ambient light is white.
AgLightEnvironment agBuildLightEnvironment(std::span<const Mat4> matrices, bool lit, bool fog);
