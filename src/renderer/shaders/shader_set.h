#pragma once

#include <array>

#include "renderer/shaders/shader_objects.h"

/// The built-in vertex programs; the .glsl files beside this one say what each computes.
enum class AgVertexSlot {
    Colour = 0,
    VertexColour = 1,
    Fog = 3,
    FogColoured = 4,
    BumpHemisphere = 6,
    BumpDiffuse = 7,
    BumpSpecular = 8,
    BumpSpecularColoured = 9,
    PixelDiffuse = 12,
    PixelSpecular = 13,
    PixelSpecularColoured = 14,
    BumpReflect = 17,
    ImageDiffuse = 18,
    ImageSpecular = 19,
    Projector = 20,
    ShadowReceive = 21,
    Depth = 22,
    Refraction = 23,
    SphereMap = 24,
    VertexLitSpecular = 25,
    VertexLit = 26,
    Merged = 27,
    MergedBump = 28,
    Highlights = 29,
    HighlightsBump = 30,
    MergedMirror = 31,
    MergedGlossy = 32,
    MergedGlossyBump = 33,
};

/// Every built-in program. A slot whose program failed to compile is empty, and selects the fixed stage.
struct AgShaderSet {
    static constexpr std::size_t kVertexSlots = 34;
    static constexpr int kMaxLights = 3;
    static constexpr int kMaxGlossyLights = 2;  ///< That a glossy part's light and highlights can take in one draw.

    struct Forms {
        AgVertexProgram rigid, skinned;
    };

    /// A skinned part with vertex colours is drawn without them where its slot has no skinned form.
    const AgVertexProgram& VertexProgram(AgVertexSlot slot, bool skinned) const;

    std::array<Forms, kVertexSlots> vertexPrograms;

    gfx::PixelProgramPtr cubeColour;
    gfx::PixelProgramPtr hemisphere;
    gfx::PixelProgramPtr shadowTest;
    gfx::PixelProgramPtr shadowTestOnWhite;
    gfx::PixelProgramPtr depthOut;
    // In their high-range forms when `hdrMode` was on at the build.
    gfx::PixelProgramPtr bumpDiffuse;
    gfx::PixelProgramPtr bumpSpecular;
    gfx::PixelProgramPtr bumpReflect;
    gfx::PixelProgramPtr bumpReflectSpecular;
    // Always in the clamped forms.
    gfx::PixelProgramPtr bumpDiffuseFixed;
    gfx::PixelProgramPtr bumpSpecularFixed;

    /// By the number of lights; the highlights in their high-range forms when `hdrMode` was on at the build.
    std::array<gfx::PixelProgramPtr, kMaxLights + 1> merged, mergedBump, mergedMirror, highlights, highlightsBump;
    std::array<gfx::PixelProgramPtr, kMaxGlossyLights + 1> mergedGlossy, mergedGlossyBump;
};

const AgShaderSet& agShaderSet();

/// Fills the empty slots, at every device restore. False without a device.
bool agBuildShaderSet();
/// Unbinds the programs from the device and empties the slots.
void agReleaseShaderSet();
/// Empties the slots.
void agClearShaderSet();
