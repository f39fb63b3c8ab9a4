// Models, surface caches, and the scene files that hold both.

#include "content/formats/gsd/gsd_writer.h"
#include "content/formats/gsd/wav_writer.h"
#include "content/formats/model/model_builder.h"
#include "fuzz/target.h"
#include "physics/scene/scene_files.h"
#include "physics/surface/surface_cache.h"
#include "renderer/objects/factory.h"
#include "renderer/particles/emitter.h"
#include "renderer/parts/source_builder.h"
#include "renderer/parts/tangent_frames.h"

namespace fuzz {
namespace {

using namespace content;

void PoseOverTime(AgModel* model) {
    for (const float time : {0.0f, 2.5f, -7.0f, model->data->frameCount, 1e6f}) {
        agSetInstanceTime(model, time);
        agUpdateNodeTransform(model->node);
        agInstanceRadius(model, Mat4::Identity());
        for (Emitter* emitter : model->emitters) agSampleEmitter(*emitter);
    }
}

bool BuildAndPose(AgMeshSet* meshSet) {
    if (!meshSet) return false;
    AgNode* node = agCreateNode();
    AgModel* model = agCreateModelObject(meshSet);
    if (!model) {
        agDestroyNode(node);
        agDestroyRenderObject5(meshSet);
        return false;
    }
    agAttachToNode(node, model);
    PoseOverTime(model);
    agApplyMotion(model, meshSet->image);
    agSelectInstanceChannelSet(model, 0, 0);
    PoseOverTime(model);
    agDestroyNode(node);
    agDestroyRenderObject5(meshSet);
    return true;
}

bool ReadModel(ByteSpan input) {
    const bool full = BuildAndPose(agCreateRenderObject5(input));
    return BuildAndPose(agCreateMeshSetObject(input)) || full;
}

Seeds ModelSeeds() {
    ModelBuilder model;
    const int root = model.AddNode("root");
    const int bone = model.AddNode("bone", root);
    model.Animate(root, {{0, {}}, {5, {{1, 0, 0}, {1, 2, 3}}}});
    model.Animate(bone, {{0, {}}, {5, {{1, 0, 0}, {1, 2, 3}, {2, 2, 2}}}}, {.quaternions = true});
    const int curve = model.AddCurve({{0, 0}, {2, 1}, {5, 0}});
    model.SetTransparency(bone, curve);
    const int bumpy =
        model.AddMaterial({.layers = {{.texture = model.AddTexture("a")}, {AgLayerKind::Bump, 0, true, 0}}});
    model.AddMesh("box", root).AddBox(bumpy, {}, {1, 1, 1});
    const ModelBuilder rigid = model;

    model.AddMesh("skin", root).AddBox(bumpy, {}, {1, 1, 1}, {{root}, {bone}}).AddMorph({curve}, [](const Vec3& point) {
        return point * 2;
    });
    model.AddDirectionalLight({0, 0, 1}, {1, 1, 1});
    model.AddEmitter({.node = bone, .material = bumpy}, 5);
    model.Records().cameras.push_back({.node = bone, .target = root});

    AgModelImage prebuilt = rigid.Build();
    prebuilt.prebuilt = true;
    agBuildTangentFrames(prebuilt.meshes[0], prebuilt.materials);
    agBuildRigidSources(prebuilt.sourceTables.emplace_back(), prebuilt.meshes[0], prebuilt.materials, true);
    return {BoxModel({1, 1, 1}, 5), model.Write(), WriteModel(prebuilt)};
}

bool ReadSurface(ByteSpan input) {
    ConvexSurface surface;
    if (!ReadSurfaceCache(surface, input)) return false;
    if (!ReadSurfaceCache(surface, EncodeSurfaceCache(surface))) std::abort();
    return true;
}

Seeds SurfaceSeeds() {
    const Bytes box = BoxItem({1, 2, 3}).surface;
    ConvexSurface pair;
    ReadSurfaceCache(pair, box);
    pair.pieces.push_back(pair.pieces.at(0));
    pair.pieces.back().center = {1, 0, 0};
    return {box, EncodeSurfaceCache(pair)};
}

bool ReadScene(ByteSpan input) {
    static ZynEnvironment world;  // Making one costs more than a run.
    world.World().SetGravity({0, 10, 0});
    Scene scene(world);
    if (!ZwsLoader::Load(scene, input)) return false;

    ElementContainer& container = scene.Container();
    if (!container.Objects().empty()) container.CloneObject(*container.Objects().back());
    for (int step = 0; step < 3; ++step) {
        scene.FrameMove(ZynEnvironment::kDefaultTimeStep);
        world.Advance(ZynEnvironment::kDefaultTimeStep);
    }
    return true;
}

/// Two bodies on a floor, with one of every other kind of item.
Bytes WorkshopScene(ZwsJoint jointType) {
    ZwsWriter file;
    ModelBuilder bare;  // So that most mutations fall on the scene's own records.
    bare.AddNode("box");
    const ZwsIndex mesh = file.Add(ZwsMesh{.model = bare.Write(), .surface = BoxItem({1, 1, 1}).surface});
    const ZwsIndex sound = file.Add(ZwsSound{.bank = WriteGsdBank({WriteWav(std::vector<std::int16_t>(4), 8000)})});
    const ZwsIndex effect = file.Add(ZwsEffect{.mesh = mesh, .sound = sound, .soundNumber = 0, .level = 1});
    const ZwsIndex floor =
        file.Add(ZwsSimplex{.shape = ZwsShape::Box, .collisionMesh = mesh, .position = Vec3{0, 0.9f, 0}});
    const ZwsIndex crate = file.Add(ZwsSimplex{.shape = ZwsShape::Convex,
                                               .mass = 1,
                                               .collisionMesh = mesh,
                                               .displayMesh = mesh,
                                               .rotation = Mat3::Identity(),
                                               .friction = 1,
                                               .bounce = 0.5f,
                                               .scale = Vec3{1, 1, 1},
                                               .hitEffect = effect});
    const ZwsIndex ball = file.Add(ZwsSimplex{
        .shape = ZwsShape::Sphere, .mass = 2, .collisionMesh = mesh, .position = Vec3{0.6f, 0, 0}, .radius = 0.5f});
    const ZwsIndex joint = file.Add(ZwsConstraint{.type = jointType,
                                                  .firstBody = crate,
                                                  .secondBody = ball,
                                                  .anchor = Vec3{0.3f, 0, 0},
                                                  .firstAxis = Vec3{1, 0, 0},
                                                  .firstLow = -1,
                                                  .firstHigh = 1});
    const ZwsIndex object = file.Add(
        ZwsObject{.simplexes = {crate, ball},
                  .constraints = {joint},
                  .controllers = {file.Add(ZwsController{.simplex = ball, .axis = Vec3{1, 0, 0}, .targetSpin = 1})},
                  .cameras = {file.Add(ZwsCamera{.projection = std::array<float, 4>{1, 1, 1, 100}, .target = crate})},
                  .lights = {file.Add(ZwsLight{.type = ZwsLightType::Point, .parameter = 5})},
                  .controllerBindings = {{.controller = 0, .forwardSpin = 1, .forwardKeys = 1}},
                  .jointBindings = {{.constraint = 0, .low = -1, .high = 1, .increaseKeys = 2, .rate = 1}}});
    file.Add(ZwsSchedule{.groups = {{file.Add(ZwsInputTrigger{.keys = 1})},
                                    {file.Add(ZwsCollisionTrigger{.simplexes = {crate, floor}, .mode = 0})}},
                         .actions = {file.Add(ZwsImpulseAction{.simplex = ball, .mode = 0, .force = Vec3{0, -1, 0}}),
                                     file.Add(ZwsMotionAction{.simplex = crate, .motionIndex = 0})},
                         .object = object});
    return file.Finish();
}

Seeds SceneSeeds() {
    ZwsWriter chain;
    chain.Add(AddChainParts(chain, 2));
    return {chain.Finish(), WorkshopScene(ZwsJoint::Hinge), WorkshopScene(ZwsJoint::Slider)};
}

}  // namespace

Targets SceneTargets() {
    return {{"model", ReadModel, ModelSeeds, {".mds", ".mdx"}},
            {"surface_cache", ReadSurface, SurfaceSeeds},
            {"scene", ReadScene, SceneSeeds, {".zws"}}};
}

}  // namespace fuzz
