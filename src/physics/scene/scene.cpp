#include "physics/scene/scene.h"

Scene::~Scene() {
    // Emptied in this order; the members themselves then go in the reverse of theirs. Nothing deleted here reads
    // what went before it: a running effect reads its template only as it plays, and the renderer keeps a mesh's
    // model until the last instance drawn from it is gone.
    container_.Clear();
    meshes_.Clear();
    motionSets_.Clear();
    schedules_.Clear();
    sounds_.Clear();
    effectTemplates_.Clear();
    effects_.Clear();
}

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
