#pragma once

/// The vertex constant registers of the built-in programs. A matrix takes four, transposed.
namespace vertex_register {

// The same in every program.
inline constexpr int kColour = 4;
inline constexpr int kTextureMatrix = 12;
inline constexpr int kClipMatrix = 16;
inline constexpr int kSecondMatrix = 20;  ///< To the world, the view or a projector, as the pass chooses.
inline constexpr int kPalette = 24;

// Lighting for each pixel.
inline constexpr int kLight = 8;
inline constexpr int kLightColour = 9;
inline constexpr int kEye = 10;
inline constexpr int kAttenuation = 11;

// Hemisphere and sky-map lighting.
inline constexpr int kToViewer = 5;
inline constexpr int kUp = 8;
inline constexpr int kSkyColour = 9;
inline constexpr int kGroundColour = 10;

// Lighting at the vertices.
inline constexpr int kVertexFogRange = 3;
inline constexpr int kVertexSpecular = 5;
inline constexpr int kVertexAmbient = 6;
inline constexpr int kVertexLights = 8;  ///< A direction and a colour for each of three.
inline constexpr int kVertexToViewer = 14;

// The fog pass.
inline constexpr int kFogRange = 5;

// The merged pass, which also reads `kFogRange`.
inline constexpr int kMergedLights = 6;  ///< A position, a colour and an attenuation for each of three.
inline constexpr int kMergedUp = 15;
inline constexpr int kMirrorView = 0;  ///< To the view, for the sphere map of the merged pass over a smooth part.
// The merged pass with the highlights of a smooth glossy part, which also reads those of the merged pass.
inline constexpr int kGlossySpecular = 0;
inline constexpr int kGlossyToViewer = 1;
inline constexpr int kGlossyEye = 2;
// The highlight pass, which also reads `kMergedLights` and `kToViewer`.
inline constexpr int kHighlightFogRange = 3;
inline constexpr int kHighlightEye = 15;

// Receiving a shadow map.
inline constexpr int kDepthBias = 5;
inline constexpr int kToShadowLight = 6;
inline constexpr int kShadowTaps = 8;  ///< Four offsets.

// Refraction.
inline constexpr int kScreenScale = 5;
inline constexpr int kScreenOffset = 6;
inline constexpr int kBend = 7;

}  // namespace vertex_register

namespace pixel_register {

inline constexpr int kLightStrength = 0;
inline constexpr int kSkyTint = 0;

}  // namespace pixel_register
