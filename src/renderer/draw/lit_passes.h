#pragma once

#include "renderer/draw/draw_context.h"
#include "renderer/draw/light_environment.h"
#include "renderer/sky/sky_map.h"

/// What every pass of the lit draw reads.
struct AgLitPart {
    const AgDrawContext& context;
    const AgMaterialBinding& binding;
    const AgLightEnvironment& environment;
};

enum class AgLightTerm { Diffuse, Specular };

// Each pass draws the whole part once, blended as its caller has chosen. The clip matrix and the palette must be
// uploaded and no pixel program bound; none is left bound. A pass that lacks what it samples draws nothing.

/// Ambient and emitted light.
void agPassAmbient(const AgLitPart& part);
/// Light from a sky map.
void agPassImageLight(const AgLitPart& part, const AgSkyMap& sky, AgLightTerm term);
void agPassPixelLight(const AgLitPart& part, const AgShaderLight& light, AgLightTerm term);

// The same three for a bump-mapped part, whose ambient light is that of the sky above and the ground below.
void agPassBumpHemisphere(const AgLitPart& part);
void agPassBumpSkyLight(const AgLitPart& part, const AgSkyMap& sky, AgLightTerm term);
void agPassBumpLight(const AgLitPart& part, const AgShaderLight& light, AgLightTerm term);

/// The colour layers times the diffuse colour.
void agPassBaseLayers(const AgLitPart& part);
/// The colour layers in ambient and emitted light alone.
void agPassFlat(const AgLitPart& part);

/// The material's sphere map, as opaque as the material reflects.
void agPassReflection(const AgLitPart& part);
void agPassReflectionFixed(const AgLitPart& part);
/// A sky map mirrored in the bumps, in place of the sphere map.
void agPassBumpReflect(const AgLitPart& part, const AgSkyMap& sky);

/// The fog's colour, as opaque as the fog is thick.
void agPassFog(const AgLitPart& part);

/// Does the work of the ambient pass, the diffuse passes of the sky map and the lights, the colour layers and, when
/// asked, the fog in one opaque draw. Several times cheaper, since each of those fetches the same vertices and texels.
/// On a part that agMergesReflection, the sphere map's pass comes in the same draw, and on one that
/// agMergesHighlights, the highlights' (see agPassHighlights).
void agPassMerged(const AgLitPart& part, bool withFog);
/// True for a smooth part with a sphere map.
bool agMergesReflection(const AgLitPart& part);
/// True for a glossy part without a sphere map, in the light of up to two lights.
bool agMergesHighlights(const AgLitPart& part);
/// True for up to one active sky map and no colour layer but the base.
bool agCanMergePasses(const AgLitPart& part);

/// Adds the highlights of the sky map and of every light in one draw, as the specular passes of those would, and
/// when asked lays the fog over them in the same draw. Sets its own blend.
void agPassHighlights(const AgLitPart& part, bool withFog);
/// True for up to one active sky map.
bool agCanMergeHighlights();
/// True when the target holds light above 1, so that the fog over highlights needs no clamped sum below it.
bool agCanFogHighlights();

// Light, colour layers and fog in one go, lit at the vertices.
void agPassFixed(const AgLitPart& part);
void agPassSkinnedVertexLit(const AgLitPart& part);

/// From a unit normal in view space to the coordinates of a sphere map.
inline constexpr Mat4 kSphereMapMatrix{{{0.5f, 0, 0, 0}, {0, -0.5f, 0, 0}, {0, 0, 1, 0}, {0.5f, 0.5f, 0, 1}}};
