#include "physics/scene/scene_files.h"

#include "content/formats/model/model_builder.h"
#include "physics/surface/solids.h"
#include "physics/surface/surface_cache.h"

using namespace content;

namespace {

ModelBuilder Skeleton(int bones) {
    ModelBuilder model;
    for (int i = 0; i < bones; ++i)
        model.AddNode(Format("bone%d", i), i - 1, {.position = {0, i == 0 ? 0.f : -1.f, 0}});
    return model;
}

}  // namespace

void TestStage::Step(int steps) {
    for (int i = 0; i < steps; ++i) {
        scene.FrameMove(kStep);
        world.Advance(kStep);
    }
}

Bytes BoxModel(const Vec3& size, float frames) {
    ModelBuilder model;
    const int node = model.AddNode("box");
    if (frames > 0) model.Animate(node, {{0, {}}, {frames, {.position = {frames, 0, 0}}}});
    model.AddMesh("box", node).AddBox(model.AddMaterial(Vec3{0.5f, 0.5f, 0.5f}), {}, size / 2);
    return model.Write();
}

ZwsMesh BoxItem(const Vec3& size, float frames) {
    const SurfaceSourceMesh box = BoxMesh(size);
    return {.model = BoxModel(size, frames), .surface = EncodeSurfaceCache(BuildSurface({&box, 1}).surface)};
}

ZwsObject AddChainParts(ZwsWriter& file, int bodies) {
    ModelBuilder bend = Skeleton(bodies);
    bend.Animate(1, {{0, bend.RestPose(1)}, {15, {.position = {0, -1, 0}, .angles = {0, 0, 1}}}});
    const ZwsIndex motions = file.Add(ZwsMotionSet{
        .motions = {{.image = Skeleton(bodies).Write(), .loopEnd = 30}, {.image = bend.Write(), .loop = false}}});
    const ZwsIndex skin = file.Add(ZwsMesh{.model = Skeleton(bodies).Write()});
    const ZwsIndex limb = file.Add(BoxItem({0.4f, 0.4f, 0.4f}));

    ZwsObject object{.name = "chain", .motionMode = true, .gains = ZwsGains{0.5f, 1, 0.5f, 1}};
    for (int i = 0; i < bodies; ++i) {
        const auto y = static_cast<float>(i);
        const ZwsIndex body = file.Add(ZwsSimplex{.name = Format("limb%d", i),
                                                  .mass = 1,
                                                  .collisionMesh = limb,
                                                  .position = Vec3{0, y + 0.5f, 0},
                                                  .inertia = Vec3{0.1f, 0.1f, 0.1f}});
        object.simplexes.push_back(body);
        object.bones.push_back({body, static_cast<std::uint32_t>(i)});
        if (i == 0) continue;
        object.constraints.push_back(file.Add(ZwsConstraint{.name = Format("joint%d", i),
                                                            .type = ZwsJoint::Universal,
                                                            .firstBody = body - 1,
                                                            .secondBody = body,
                                                            .anchor = Vec3{0, y, 0},
                                                            .firstAxis = Vec3{1, 0, 0},
                                                            .secondAxis = Vec3{0, 0, 1},
                                                            .firstLow = -0.5f,
                                                            .firstHigh = 0.25f}));
    }
    object.root = file.Add(ZwsSimplex{.name = "skin",
                                      .shape = ZwsShape::None,
                                      .collisionMesh = skin,
                                      .displayMesh = skin,
                                      .motionSet = motions,
                                      .motionIndex = 0});
    object.simplexes.push_back(*object.root);
    return object;
}
