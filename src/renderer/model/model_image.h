#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/util/math.h"
#include "renderer/model/emitter_record.h"
#include "renderer/model/envelope.h"
#include "renderer/model/material_record.h"
#include "renderer/model/mesh_record.h"
#include "renderer/parts/mesh_source.h"

/// The envelopes that move a node, by index.
///
/// Angle form: `rotation` is heading, pitch and bank, `scale` is x, y and z.
/// Quaternion form, marked by the missing pitch: `rotation[0]` is the first of four envelopes (x, y, z, w) and
/// `scale[0]` the first of seven (x, y, z and the quaternion of the scale's axes).
struct AgTrack {
    static constexpr std::int32_t kQuaternionEnvelopes = 4;
    static constexpr std::int32_t kScaleGroupEnvelopes = 7;

    std::array<std::int32_t, 3> position{kNoIndex, kNoIndex, kNoIndex};
    std::array<std::int32_t, 3> rotation{kNoIndex, kNoIndex, kNoIndex};
    std::array<std::int32_t, 3> scale{kNoIndex, kNoIndex, kNoIndex};
    std::int32_t transparency = kNoIndex;  ///< Of the meshes on the node.

    bool QuaternionForm() const { return rotation[1] < 0; }
};

struct AgNodeRecord {
    std::string name;
    std::vector<AgTrack> tracks;  ///< The pose comes from the first; without one the node stays at the identity.
    std::int32_t parent = kNoIndex;
    Vec3 extraAngles{};  ///< Radians about Y, X and Z, in that order, applied after the track.
    Vec3 restOffset{};   ///< From the parent. Its length scales the positions of another model's motion.
};

/// Names the morph channel that each mesh plays.
struct AgAnimationSet {
    static constexpr std::uint16_t kNoChannel = 0xFFFF;

    std::vector<std::uint16_t> meshChannels;
};

enum class AgModelLightKind : std::uint8_t { Directional = 0, Point = 1, Spot = 3 };

struct AgLightRecord {
    std::int32_t node = kNoIndex;
    AgModelLightKind kind = AgModelLightKind::Directional;
    bool pointsDown = false;  ///< Along the node's -y instead of its +z.
    std::uint16_t group = 0;
    AgCurveValue intensity{.value = 1};
    AgCurveValue range;
    AgCurveVec3 colour{.value = {1, 1, 1}};
    float parameter = 0;
};

struct AgCameraRecord {
    /// As a target: the camera looks along its node's -y.
    static constexpr std::int32_t kQuarterTurn = -99;

    std::int32_t node = kNoIndex;
    std::int32_t target = kNoIndex;
    AgCurveValue parameter;
    AgCurveValue lens{.value = 1};  ///< The cotangent of half the vertical field of view.
};

/// The contents of a model file (".mds"), or of a motion, which is a model of nodes alone.
///
/// Left-handed, y up, 30 frames a second; names are in code page 932. In an image that was loaded, every index is in
/// range (or negative, where "none" is allowed) and no node is its own ancestor. Mesh sets share the image and add
/// to it: tangent frames, and copies of textures that serve as both colour and bump map.
struct AgModelImage {
    bool translucent = false;  ///< Drawn in the translucent pass.
    std::vector<AgNodeRecord> nodes;
    std::vector<AgEnvelope> envelopes;
    std::vector<AgAnimationSet> animationSets;
    std::vector<AgMeshRecord> meshes;
    std::vector<AgMaterialRecord> materials;
    std::vector<AgModelTexture> textures;
    std::vector<AgLightRecord> lights;
    std::vector<AgCameraRecord> cameras;
    std::vector<AgEmitterRecord> emitters;

    bool prebuilt = false;                        ///< Ready-made vertices stand in for the meshes' geometry.
    std::vector<AgMeshSourceTable> sourceTables;  ///< Of a prebuilt image: entry i belongs to mesh i.

    float frameCount = 0;  ///< The latest key time of any envelope; worked out at loading.
};

/// Each parses a whole model file, in the full or the prebuilt form. Null when the file is cut short or inconsistent.
std::shared_ptr<AgModelImage> agRelocateModelImage(std::span<const std::uint8_t> file);
std::shared_ptr<AgModelImage> agRelocatePrebuiltModelImage(std::span<const std::uint8_t> file);

/// Prepares a motion or a model in the full form for use. Null when the file is refused.
inline std::shared_ptr<AgModelImage> agLoadMeshData(std::span<const std::uint8_t> file) {
    return agRelocateModelImage(file);
}
