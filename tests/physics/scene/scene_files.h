#pragma once

#include "content/formats/zws/zws_writer.h"
#include "physics/engine/zyn_environment.h"
#include "physics/scene/loading/zws_loader.h"
#include "physics/scene/scene.h"

/// A world without gravity and its scene.
struct TestStage {
    static constexpr float kStep = ZynEnvironment::kDefaultTimeStep;

    TestStage() { world.World().SetGravity({}); }

    bool Load(const content::ZwsWriter& file) { return ZwsLoader::Load(scene, file.Finish()); }
    /// Steps scene and physics as the game does.
    void Step(int steps);

    template <class Element = SimplexElement>
    Element& Find(const std::string& name) {
        return dynamic_cast<Element&>(*container.FindByName(name));
    }

    ZynEnvironment world;
    Scene scene{world};
    ElementContainer& container = scene.Container();
};

/// A box on one node, which moves from the origin to x = `frames` in that many frames if there are any.
Bytes BoxModel(const Vec3& size, float frames = 0);
/// The same with its collision surface.
content::ZwsMesh BoxItem(const Vec3& size, float frames = 0);

/// A chain that hangs from the origin along the physics y axis: bone i begins at y = i, its body "limb" + i is half a
/// unit further, and universal joints "joint" + i hold them together. The root simplex is "skin".
/// Motion 0 stands still; motion 1 bends the chain at bone 1 by one radian about z in 15 frames and stays there.
/// Returns the object, for the caller to complete and add.
content::ZwsObject AddChainParts(content::ZwsWriter& file, int bodies);
