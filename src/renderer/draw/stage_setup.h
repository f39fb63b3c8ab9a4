#pragma once

#include "platform/gfx/render_state.h"
#include "platform/gfx/texture.h"
#include "renderer/draw/material_binding.h"

// Textures, samplers and the texture stages, as the passes set them. There must be a device.

namespace combine {

using enum gfx::StageArg;

inline constexpr gfx::Combiner kOff{};
inline constexpr gfx::Combiner kDiffuse{gfx::StageOp::SelectArg1, Diffuse, Current};
inline constexpr gfx::Combiner kCurrent{gfx::StageOp::SelectArg1, Current, Current};
inline constexpr gfx::Combiner kTexture{gfx::StageOp::SelectArg1, Texture, Current};
inline constexpr gfx::Combiner kTextureTimesDiffuse{gfx::StageOp::Modulate, Texture, Diffuse};
inline constexpr gfx::Combiner kTextureTimesCurrent{gfx::StageOp::Modulate, Texture, Current};
inline constexpr gfx::Combiner kTwiceTextureTimesCurrent{gfx::StageOp::Modulate2x, Texture, Current};

}  // namespace combine

/// Sets a stage's operations and has it read coordinate set `stage`, untransformed.
gfx::TextureStage& agSetStage(int stage, const gfx::Combiner& colour, const gfx::Combiner& alpha);

/// Makes `stage` the first that does nothing.
void agEndStagesAt(int stage);

/// The layer's addressing, and its filter for all three of minification, magnification and levels.
void agSetLayerSampler(const AgMaterialLayer& layer, int stage);
/// Clamped and linear.
void agSetClampSampler(int stage);

/// A layer's texture with its sampler; none for a layer that the material lacks.
void agSetLayerTexture(int stage, const AgBoundLayer& layer);
/// A cube or a lookup texture with the clamping sampler.
void agSetClampedTexture(int stage, const gfx::TexturePtr& texture);
