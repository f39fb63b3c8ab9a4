#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "renderer/model/model_image.h"
#include "renderer/objects/light.h"

struct AgMeshPartTable;
struct AgModel;
struct AgNode;
struct SpecialPassDescriptor;

inline constexpr int kMorphChannelCount = 3;

/// Bits of the draw flags of meshes and instances; any of them keeps the object from being drawn.
inline constexpr std::uint32_t kDrawFlagCulled = 2;
inline constexpr std::uint32_t kDrawFlagHiddenThisFrame = 4;

/// What one morph channel of a mesh is playing.
struct AgMorphState {
    float weight = 0;                ///< Never below 0.
    std::int32_t entry = kNoIndex;   ///< Into the record's morph channels.
    bool sequence = false;           ///< The weight steps through several targets.
    std::int32_t target = kNoIndex;  ///< Into the record's morph targets.
};

/// One mesh of a model instance.
struct AgMeshObject {
    /// Bits of `nameFlags`, which come from prefixes of the mesh's name.
    static constexpr std::uint32_t kLookAt = 1;  ///< Always faces the camera.
    static constexpr std::uint32_t kNoDepthWrite = 2;
    static constexpr std::uint32_t kNoDepthTest = 4;
    static constexpr std::uint32_t kCall = 8;

    AgNode* node = nullptr;  ///< Its own, or else the instance's.
    AgMeshRecord* record = nullptr;
    AgModel* model = nullptr;
    float transparency = 0;       ///< The fade: 0 is opaque, 0.999 or more hides the mesh.
    AgLightSelection lightBlock;  ///< The instance's, as of the last draw.
    std::array<AgMorphState, kMorphChannelCount> channels{};
    std::uint32_t drawFlags = 0;
    std::uint32_t nameFlags = 0;
    const AgMeshSourceTable* sourceTable = nullptr;
    AgMeshPartTable* partTable = nullptr;  ///< The mesh set's, or the instance's own.
};

/// How much of a mesh lies in the fog.
enum class AgFogLevel : std::uint32_t { None = 0, Partly = 1, Wholly = 2, Beyond = 3 };

std::uint32_t agMeshNameFlags(std::string_view name);

bool agMeshHasSources(const AgMeshObject& mesh);
bool agRestoreMeshObjectBuffers(AgMeshObject& mesh);
void agReleaseMeshObjectBuffers(AgMeshObject& mesh);
void agResetMeshObjectFrame(AgMeshObject& mesh);

/// True when the whole box lies beyond one plane of the view. Draws the box when the settings ask for that.
bool agBoundsOutsideView(const AgBounds& bounds, const Mat4& world);

/// Tests the bounding box against the view and sets `kDrawFlagCulled` to match. True when it lies outside.
/// A hidden mesh is not tested and leaves `fogLevel` as it was.
bool agCullMeshObject(AgMeshObject& mesh, const AgMeshRecord& record, AgFogLevel* fogLevel);

void agDrawMesh(AgMeshObject& mesh);
void agDrawMeshSpecialPass(AgMeshObject& mesh, const SpecialPassDescriptor& descriptor);

/// An `entry` that the record does not have unbinds the channel.
void agBindMeshChannel(AgMeshObject& mesh, const AgMeshRecord& record, std::int32_t entry, int channel);
void agSetMeshChannelTime(AgMeshObject& mesh, AgMeshRecord& record, float time, int channel);

/// The distance from the origin to the farthest corner of the bounding box after `transform`.
float agBoundsRadius(const AgBounds& bounds, const Mat4& transform);
/// The same for a mesh; 0 when it has no node or no record.
float agMeshRadius(const AgMeshObject& mesh, const Mat4& transform);
