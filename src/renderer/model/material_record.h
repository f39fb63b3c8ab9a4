#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "renderer/model/envelope.h"

enum class AgLayerKind : std::uint32_t {
    Alpha = 0,  ///< Not drawn: its image gives the alpha channel of the material's other textures.
    Base = 1,
    Multiply2 = 2,  ///< Like the other two multiplied kinds, but a setting can leave it out.
    Multiply3 = 3,
    Reflection = 4,  ///< A sphere map.
    Reserved5 = 5,   ///< Loaded and never drawn.
    Bump = 6,
    Multiply7 = 7,
};

enum class AgLayerAddress : std::uint16_t { Border = 0, Wrap = 1, Mirror = 2, Clamp = 3 };

/// How particles that show a layer are blended. Meshes ignore it.
enum class AgParticleBlend : std::uint32_t { Additive = 0, Darken = 1, Alpha = 3 };

enum class AgMaterialBlend : std::uint32_t { Normal = 0, Additive = 1, Darken = 2 };

struct AgMaterialLayer {
    static constexpr std::uint32_t kCoordinateSets = 8;

    AgLayerKind kind = AgLayerKind::Base;
    std::uint32_t texCoordSet = 0;  ///< As stored; see `Set`.
    bool linearFilter = true;
    std::int32_t texture = kNoIndex;
    AgLayerAddress addressU = AgLayerAddress::Wrap;
    AgLayerAddress addressV = AgLayerAddress::Wrap;
    AgParticleBlend particleBlend = AgParticleBlend::Additive;

    /// The coordinate set that the layer is drawn with.
    int Set() const { return texCoordSet < kCoordinateSets ? static_cast<int>(texCoordSet) : 0; }
};

struct AgMaterialRecord {
    static constexpr std::size_t kMaxLayers = 8;

    bool keepColour = false;  ///< Otherwise a base layer makes the colour white.
    bool twoSided = false;
    AgCurveVec3 colour{.value = {1, 1, 1}};
    AgMaterialBlend blend = AgMaterialBlend::Normal;
    AgCurveValue emissive;
    AgCurveValue diffuse{.value = 1};
    AgCurveValue specular;
    float reflection = 0;    ///< Strength of the reflection layer.
    float transparency = 0;  ///< 0 is opaque.
    std::vector<AgMaterialLayer> layers;
};

/// Index of the first layer of `kind` from `start` on, or `kNoIndex`.
std::int32_t agFindTableIndex(const AgMaterialRecord& material, AgLayerKind kind, std::int32_t start = 0);

enum class AgTextureKind : std::uint32_t { None = 0, Single = 1, Animated = 2 };

/// A model's description of a texture: one image file, or a numbered run of them.
struct AgModelTexture {
    AgTextureKind kind = AgTextureKind::Single;
    std::string name;

    std::string prefix;  ///< A frame's file is named prefix, number, suffix.
    std::string suffix;
    std::uint16_t frameCount = 0;
    std::uint16_t firstFrame = 0;
    std::uint16_t digits = 1;
    float speed = 1;                ///< Texture frames per animation frame; 0 or less means 1.
    std::int32_t currentFrame = 0;  ///< Set while drawing, not stored.

    bool Animated() const { return kind == AgTextureKind::Animated; }
};

/// The file name of one frame of an animated texture; of any other texture, its name.
std::string agFormatFrameName(const AgModelTexture& texture, std::int32_t frame);

/// Sets `currentFrame` of an animated texture for the animation frame `time`.
void agUpdateAnimatedTextureFrame(AgModelTexture& texture, std::int32_t time);
