#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/render_state.h"
#include "renderer/model/model_image.h"
#include "renderer/objects/camera.h"
#include "renderer/objects/light.h"
#include "renderer/objects/mesh_object.h"
#include "renderer/objects/node.h"
#include "renderer/parts/mesh_part.h"

struct TextureRecord;

enum class AgDrawPass : std::uint32_t { Normal = 0, Sky = 1, Translucent = 2 };

enum class AgShadowKind : std::uint32_t { None = 0, Volume = 4 };

/// One copy of a model, with nodes of its own so that it can be posed by itself.
/// Its nodes, meshes, lights, cameras and emitters stand in the order of their records, and are destroyed with it.
struct AgModel {
    AgNode* node = nullptr;  ///< What it is attached to. Without one it is neither updated nor drawn.
    AgMeshSet* meshSet = nullptr;
    std::shared_ptr<AgModelImage> data;          ///< What the meshes' records point into.
    std::shared_ptr<const AgModelImage> motion;  ///< From agApplyMotion.

    // For the owner to write.
    float time = 0;               ///< The frame at which transparency, lights, cameras and emitters are evaluated.
    Vec3 ambientOffset;           ///< Added to the scene's ambient colour.
    std::uint32_t drawFlags = 0;  ///< Not drawn while any is set; the renderer clears `kDrawFlagHiddenThisFrame`.
    AgDrawPass drawGroup = AgDrawPass::Normal;
    AgShadowKind shadowKind = AgShadowKind::None;
    std::vector<TextureRecord*> textures;  ///< Unless empty, drawn in place of the mesh set's. Not owned.

    std::vector<AgNode*> nodes;
    std::vector<AgMeshObject*> meshes;
    std::vector<AgLight*> lights;
    std::vector<AgCamera*> cameras;
    std::vector<Emitter*> emitters;

    std::array<float, kMorphChannelCount> channelTime{};
    std::array<std::int32_t, kMorphChannelCount> channelSet{};  ///< Negative switches the channel off.

    std::vector<float> materialTimes;           ///< One for each material.
    std::vector<gfx::Material> materialStates;  ///< Their colours at those times.
    AgLightSelection lightSelection;
    bool frameMark = false;  ///< Materials and lights are prepared for the draw under way.
    bool firstDraw = true;   ///< No pass over the mesh sets has reached it yet.

    /// One for each mesh when the mesh set cannot share its own, since they are rewritten for every pose.
    std::vector<AgMeshPartTable> ownPartTables;
};

/// The factory's steps; see agCreateModelObject. Out of memory, the build says "Dead" on standard output and gives
/// false with the parts made so far still held by the instance, for agReleaseModelInstance.
bool agBuildModelInstance(AgModel* model, AgMeshSet* meshSet);
void agReleaseModelInstance(AgModel* model);

/// Poses the nodes, morphs and materials at `time` (frames), then runs agEvaluateInstance.
void agSetInstanceTime(AgModel* model, float time);
/// Binds every mesh to its morph channel of an animation set. A set that the model does not have is ignored.
void agSelectInstanceChannelSet(AgModel* model, std::int32_t set, int channel);
void agSetChannelTime(AgModel* model, float time, int channel);
/// Brings mesh transparency, lights and cameras to `model->time`.
void agEvaluateInstance(AgModel* model);

/// Lets each node play the track of the motion's node of the same name; the others, or all when `motion` is null,
/// play their own. Positions are scaled by the ratio of the two nodes' rest offsets. Shows at the next change of time.
void agApplyMotion(AgModel* model, std::shared_ptr<const AgModelImage> motion);

/// Points the meshes at the records of another image with the same materials; meshes that it lacks get none.
void agSetInstanceModelData(AgModel* model, const std::shared_ptr<AgModelImage>& data);

void agDrawInstance(AgModel* model);
void agDrawInstancePass(AgModel* model, const SpecialPassDescriptor& descriptor);

/// Steps and draws the emitters of every instance.
void agUpdateAllInstances();

/// How far the bounds of meshes and emitters reach from the origin of the rigid transform `basis`.
float agInstanceRadius(const AgModel* model, const Mat4& basis);

void agRestoreInstanceBuffers(AgModel* model);
void agInvalidateInstanceBuffers(AgModel* model);
