#pragma once

#include <cstdint>
#include <type_traits>

#include "core/util/math.h"
#include "platform/gfx/render_state.h"

struct TextureRecord;

/// The common device states, each set with one short value. The samplers and stages meant are number 0.
enum class AgRenderStateId : std::uint32_t {
    DepthTest = 10,
    DepthWrite = 11,
    AlphaTest = 20,
    AlphaFunc = 21,  ///< gfx::Compare
    AlphaRef = 22,   ///< 0 to 255
    AlphaBlend = 30,
    BlendMode = 31,       ///< AgBlendMode
    ShadeMode = 40,       ///< false: flat; true: smooth
    CullMode = 50,        ///< false: both sides are drawn; true: front faces only
    TextureFilter = 100,  ///< false: point; true: linear
    AddressU = 110,       ///< false: wrap; true: clamp
    AddressV = 111,
    TextureCombine = 120,  ///< AgTextureCombine
};

enum class AgBlendMode : std::uint32_t { Normal = 0, Additive = 1, Darken = 2, AdditiveByAlpha = 3 };

enum class AgTextureCombine : std::uint32_t {
    Modulate = 0,              ///< Texture times vertex colour, alpha included.
    Texture = 1,               ///< The texture alone.
    ModulateVertexAlpha = 10,  ///< Colour as `Modulate`, alpha from the vertex.
    TextureVertexAlpha = 11,   ///< Colour as `Texture`, alpha from the vertex.
};

/// Unknown ids, and values that an id does not have, are ignored.
void agSetRenderState(AgRenderStateId id, std::uint32_t value);

template <typename Enum>
requires std::is_enum_v<Enum>
void agSetRenderState(AgRenderStateId id, Enum value) {
    agSetRenderState(id, static_cast<std::uint32_t>(value));
}

/// Returns the device to the renderer's default state. Matrices, lights and the scissor stay.
void agSetRenderStatePreset();

/// Binds a texture, or none, to stage 0 and none to stage 1. False without a device.
bool agSetTexture(const TextureRecord* record);

/// A colour and the shares of it that are reflected and emitted; highlights are grey.
struct AgMaterialInput {
    Vec4 colour{1, 1, 1, 1};
    float diffuse = 1;
    float specular = 0;
    float emissive = 0;
};

/// Sets the device's material and keeps it as `currentMaterial`. False without a device.
bool agSetMaterial(const AgMaterialInput& input);
