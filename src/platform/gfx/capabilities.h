#pragma once

#include <compare>

#include "platform/gfx/format.h"

namespace gfx {

constexpr int kStageCount = 8;  ///< Texture stages, each with its own sampler.
constexpr int kStreamCount = 4;
constexpr int kLightCount = 8;
constexpr int kVertexConstantCount = 256;
constexpr int kPixelConstantCount = 8;
constexpr int kWorldMatrixCount = 256;

/// The feature level of a programmable stage.
struct ShaderVersion {
    int majorNumber = 0, minorNumber = 0;
    auto operator<=>(const ShaderVersion&) const = default;
};

/// What a device can do. The defaults are what every OpenGL 3.3 device gives.
struct Capabilities {
    ShaderVersion vertexShaderVersion{2, 0};
    ShaderVersion pixelShaderVersion{2, 0};
    int maxVertexConstants = kVertexConstantCount;
    int maxSimultaneousTextures = kStageCount;
    int maxActiveLights = kLightCount;
    int maxBlendMatrices = 4;  ///< Of one vertex.
    int maxBlendMatrixIndex = kWorldMatrixCount - 1;
    int maxTextureSize = 4096;  ///< Width and height; a device reports its driver's limit.
    float maxPointSize = 1;     ///< The edge of the largest point, in pixels; a device reports its driver's limit.
    bool hardwareVertexProcessing = true;
};

/// What a texture of some format is wanted for.
enum class FormatUse { Sample, Filter, RenderTarget, Blend, DepthStencil };

bool IsFormatSupported(Format format, FormatUse use);

}  // namespace gfx
