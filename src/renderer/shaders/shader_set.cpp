#include "renderer/shaders/shader_set.h"

#include "renderer/core/renderer_state.h"
#include "renderer/draw/pass_state.h"
#include "renderer/shaders/mesh_glsl.h"

namespace {

/// What a program reads besides the position. Coordinates and tangent frames come from streams of their own.
enum Inputs : unsigned {
    kPositionOnly = 0,
    kWithNormal = 1,
    kWithCoordinates = 2,  ///< One set, in stream 1.
    kWithColours = 4,
    kWithTangentFrame = 8,  ///< In stream 1, with a set of coordinates in each of streams 2 and 3.

    kTextured = kWithNormal | kWithCoordinates,
    kColoured = kTextured | kWithColours,
    kBump = kWithNormal | kWithTangentFrame,
    kColouredBump = kBump | kWithColours,
};

enum class Forms { Both, Rigid, Skinned };

struct VertexProgramRow {
    AgVertexSlot slot;
    std::string_view text;
    const char* entryPoint;
    Inputs inputs;
    Forms forms = Forms::Both;
};

using enum AgVertexSlot;
using namespace mesh_glsl;

constexpr VertexProgramRow kVertexPrograms[] = {
    {Colour, kVertexSurface, "Colour", kTextured},
    {VertexColour, kVertexSurface, "VertexColour", kColoured, Forms::Rigid},
    {Fog, kVertexSurface, "Fog", kTextured},
    {FogColoured, kVertexSurface, "Fog", kColoured},
    {BumpHemisphere, kVertexLighting, "BumpHemisphere", kBump},
    {BumpDiffuse, kVertexLighting, "BumpDiffuse", kBump},
    {BumpSpecular, kVertexLighting, "BumpSpecular", kBump},
    {BumpSpecularColoured, kVertexLighting, "BumpSpecularColoured", kColouredBump, Forms::Rigid},
    {PixelDiffuse, kVertexLighting, "PixelDiffuse", kTextured},
    {PixelSpecular, kVertexLighting, "PixelSpecular", kTextured},
    {PixelSpecularColoured, kVertexLighting, "PixelSpecularColoured", kColoured, Forms::Rigid},
    {BumpReflect, kVertexLighting, "BumpReflect", kBump},
    {ImageDiffuse, kVertexSurface, "ImageDiffuse", kTextured},
    {ImageSpecular, kVertexSurface, "ImageSpecular", kTextured},
    {Projector, kVertexSpecial, "Projector", kPositionOnly},
    {ShadowReceive, kVertexSpecial, "ShadowReceive", kWithNormal},
    {Depth, kVertexSpecial, "Depth", kPositionOnly},
    {Refraction, kVertexSpecial, "Refraction", kWithNormal},
    {SphereMap, kVertexSurface, "SphereMap", kWithNormal},
    {VertexLitSpecular, kVertexSurface, "VertexLitSpecular", kTextured, Forms::Skinned},
    {VertexLit, kVertexSurface, "VertexLit", kTextured, Forms::Skinned},
    {Merged, kVertexMerged, "Merged", kTextured},
    {MergedBump, kVertexMerged, "Merged", kBump},
    {MergedMirror, kVertexMerged, "MergedMirror", kTextured},
    {MergedGlossy, kVertexMerged, "MergedGlossy", kTextured},
    {MergedGlossyBump, kVertexMerged, "MergedGlossy", kBump},
    {Highlights, kVertexMerged, "Highlights", kTextured},
    {HighlightsBump, kVertexMerged, "Highlights", kBump},
};

struct PixelProgramRow {
    gfx::PixelProgramPtr AgShaderSet::*slot;
    const char* entryPoint;
    const char* highRangeEntryPoint = nullptr;
};

constexpr PixelProgramRow kPixelPrograms[] = {
    {&AgShaderSet::cubeColour, "CubeColour"},
    {&AgShaderSet::bumpSpecular, "BumpSpecularClamped", "BumpSpecular"},
    {&AgShaderSet::bumpSpecularFixed, "BumpSpecularClamped"},
    {&AgShaderSet::bumpDiffuse, "BumpDiffuseClamped", "BumpDiffuse"},
    {&AgShaderSet::bumpDiffuseFixed, "BumpDiffuseClamped"},
    {&AgShaderSet::hemisphere, "Hemisphere"},
    {&AgShaderSet::bumpReflect, "BumpReflectClamped", "BumpReflect"},
    {&AgShaderSet::bumpReflectSpecular, "BumpReflectSpecularClamped", "BumpReflectSpecular"},
    {&AgShaderSet::shadowTest, "ShadowTest"},
    {&AgShaderSet::shadowTestOnWhite, "ShadowTestOnWhite"},
    {&AgShaderSet::depthOut, "DepthOut"},
};

AgShaderSet gShaderSet;

gfx::VertexLayout Declaration(Inputs inputs, bool skinned) {
    using gfx::Attribute;
    using gfx::ElementType;

    gfx::VertexLayout layout;
    std::array<int, gfx::kStreamCount> sizes{};
    const auto append = [&](std::uint8_t stream, Attribute attribute, ElementType type) {
        layout.Add({attribute, type, stream, static_cast<std::uint8_t>(sizes[stream])});
        sizes[stream] += gfx::ElementSize(type);
    };

    append(0, Attribute::Position, ElementType::ThreeFloats);
    if (skinned) {
        append(0, Attribute::BlendWeights, ElementType::FourFloats);
        append(0, Attribute::BlendIndices, ElementType::FourFloats);
    }
    if (inputs & kWithNormal) append(0, Attribute::Normal, ElementType::ThreeFloats);
    if (inputs & kWithColours) {
        append(0, Attribute::Color0, ElementType::PackedColor);
        append(0, Attribute::Color1, ElementType::PackedColor);
    }
    if (inputs & kWithCoordinates) append(1, Attribute::TexCoord0, ElementType::TwoFloats);
    if (inputs & kWithTangentFrame) {
        append(1, Attribute::Tangent0, ElementType::ThreeFloats);
        append(1, Attribute::Tangent1, ElementType::ThreeFloats);
        append(1, Attribute::Tangent2, ElementType::ThreeFloats);
        append(2, Attribute::TexCoord0, ElementType::TwoFloats);
        append(3, Attribute::TexCoord1, ElementType::TwoFloats);
    }
    return layout;
}

std::string BumpDefinition(bool bump) {
    return bump ? "BUMP true" : "BUMP false";
}

void BuildVertexProgram(gfx::Device& device, const VertexProgramRow& row, bool skinned) {
    gfx::ProgramSource source{
        row.entryPoint, {kVertexCommon, row.text}, {BumpDefinition(row.inputs & kWithTangentFrame)}, row.entryPoint};
    if (skinned) source.defines.emplace_back("SKINNED");
    AgShaderSet::Forms& forms = gShaderSet.vertexPrograms[static_cast<std::size_t>(row.slot)];
    agCreateVertexProgram(device, source, skinned ? forms.skinned : forms.rigid, Declaration(row.inputs, skinned));
}

void BuildPixelProgram(gfx::Device& device, const PixelProgramRow& row, const char* entryPoint) {
    agCompilePixelProgram(device, {entryPoint, {kPixel}, {}, entryPoint}, gShaderSet.*row.slot);
}

void BuildMergedPrograms(gfx::Device& device, const char* entryPoint, std::span<gfx::PixelProgramPtr> byLights,
                         bool bump, bool mirror = false) {
    const std::string highRange = agPassState().hdrMode ? "HIGH_RANGE true" : "HIGH_RANGE false";
    for (std::size_t lights = 0; lights < byLights.size(); ++lights) {
        const std::vector<std::string> defines{BumpDefinition(bump), mirror ? "MIRROR true" : "MIRROR false",
                                               "LIGHTS " + std::to_string(lights), highRange};
        agCompilePixelProgram(device, {entryPoint, {kPixel, kPixelMerged}, defines, entryPoint}, byLights[lights]);
    }
}

AgVertexSlot WithoutVertexColours(AgVertexSlot slot) {
    switch (slot) {
        case VertexColour: return Colour;
        case BumpSpecularColoured: return BumpSpecular;
        case PixelSpecularColoured: return PixelSpecular;
        default: return slot;
    }
}

}  // namespace

const AgVertexProgram& AgShaderSet::VertexProgram(AgVertexSlot slot, bool skinned) const {
    if (skinned) return vertexPrograms[static_cast<std::size_t>(WithoutVertexColours(slot))].skinned;
    return vertexPrograms[static_cast<std::size_t>(slot)].rigid;
}

const AgShaderSet& agShaderSet() {
    return gShaderSet;
}

bool agBuildShaderSet() {
    gfx::Device* device = agDevice();
    if (!device) return false;

    for (const VertexProgramRow& row : kVertexPrograms) {
        if (row.forms != Forms::Skinned) BuildVertexProgram(*device, row, false);
        if (row.forms != Forms::Rigid) BuildVertexProgram(*device, row, true);
    }
    for (const PixelProgramRow& row : kPixelPrograms) {
        // Where the high-range form is made, it keeps the slot.
        if (agPassState().hdrMode && row.highRangeEntryPoint) BuildPixelProgram(*device, row, row.highRangeEntryPoint);
        BuildPixelProgram(*device, row, row.entryPoint);
    }
    BuildMergedPrograms(*device, "Merged", gShaderSet.merged, false);
    BuildMergedPrograms(*device, "Merged", gShaderSet.mergedBump, true);
    BuildMergedPrograms(*device, "Merged", gShaderSet.mergedMirror, false, true);
    BuildMergedPrograms(*device, "MergedGlossy", gShaderSet.mergedGlossy, false);
    BuildMergedPrograms(*device, "MergedGlossy", gShaderSet.mergedGlossyBump, true);
    BuildMergedPrograms(*device, "Highlights", gShaderSet.highlights, false);
    BuildMergedPrograms(*device, "Highlights", gShaderSet.highlightsBump, true);
    return true;
}

void agReleaseShaderSet() {
    agSetVertexFormat(gfx::vertex::kPosition);
    agSetVertexProgram(nullptr);
    agSetPixelShader(nullptr);
    for (AgShaderSet::Forms& forms : gShaderSet.vertexPrograms) {
        agReleaseVertexProgram(forms.rigid);
        agReleaseVertexProgram(forms.skinned);
    }
    for (const PixelProgramRow& row : kPixelPrograms) agReleasePixelProgram(gShaderSet.*row.slot);
    gShaderSet.merged = gShaderSet.mergedBump = gShaderSet.mergedMirror = gShaderSet.highlights =
        gShaderSet.highlightsBump = {};
    gShaderSet.mergedGlossy = gShaderSet.mergedGlossyBump = {};
}

void agClearShaderSet() {
    gShaderSet = {};
}
