#pragma once

#include "physics/scene/effects/effect_instance_list.h"
#include "physics/scene/effects/se_element.h"
#include "physics/scene/effects/sfx_element.h"
#include "physics/scene/elements/element_container.h"
#include "physics/scene/input/scene_input_state.h"
#include "physics/scene/items/mesh_element.h"
#include "physics/scene/items/motion_set.h"
#include "physics/scene/schedule/schedule_manager.h"

class ZynEnvironment;

/// Everything that scene files build inside one physics world. Needs neither a graphics device nor sound.
///
/// The world outlives the scene. Clones use the meshes, motions and effect templates of the scene they were cloned
/// from, so that one is deleted last.
class Scene {
public:
    explicit Scene(ZynEnvironment& world) : world_(world) {}
    /// Deletes the elements, the meshes, the motion sets, the schedules, the sounds, the effect templates and the
    /// running effects, in this order.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// One simulation step of all but the physics: keys, schedules, effects, then the objects.
    void FrameMove(float dt);

    /// Appends everything that `source`, a scene of the same world, holds; names that are taken here get a suffix.
    void TakeAllFrom(Scene& source);

    ZynEnvironment& World() const { return world_; }
    const SceneInputState& Input() const { return input_; }
    ElementContainer& Container() { return container_; }
    const ElementContainer& Container() const { return container_; }
    MeshList& Meshes() { return meshes_; }
    MotionSetList& MotionSets() { return motionSets_; }
    SeList& Sounds() { return sounds_; }
    SfxList& EffectTemplates() { return effectTemplates_; }
    EffectInstanceList& Effects() { return effects_; }
    ScheduleManager& Schedules() { return schedules_; }

private:
    // Each member may use those above it, and is destroyed before them.
    ZynEnvironment& world_;
    SceneInputState input_;
    MeshList meshes_;
    MotionSetList motionSets_;
    SeList sounds_;
    SfxList effectTemplates_;
    EffectInstanceList effects_;
    ElementContainer container_{&world_, this};
    ScheduleManager schedules_{input_};
};
