#include "physics/scene/scene.h"

void Scene::FrameMove(float dt) {
    input_.Update();
    schedules_.Update(dt);
    effects_.Update(dt);
    container_.UpdateObjects(dt);
}

void Scene::TakeAllFrom(Scene& source) {
    meshes_.TakeAllFrom(source.meshes_);
    motionSets_.TakeAllFrom(source.motionSets_);
    sounds_.TakeAllFrom(source.sounds_);
    effectTemplates_.TakeAllFrom(source.effectTemplates_);
    container_.TakeAllFrom(source.container_);
    schedules_.TakeAllFrom(source.schedules_);
}
