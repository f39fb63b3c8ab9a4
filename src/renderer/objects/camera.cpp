#include "renderer/objects/camera.h"

#include "renderer/model/orientation.h"
#include "renderer/objects/node.h"

void agSetActiveCamera(const AgCamera* camera) {
    for (AgCamera* candidate : agRenderLists().cameras) candidate->active = candidate == camera;
}

AgCamera* agGetActiveCamera() {
    const AgList<AgCamera>& cameras = agRenderLists().cameras;
    const auto active = std::ranges::find_if(cameras, &AgCamera::active);
    return active != cameras.end() ? *active : nullptr;
}

void agCameraViewFromMatrix(AgCamera& camera, const Mat4& placement) {
    camera.view = InverseRigid(placement);
}

void agCameraLookAt(AgCamera& camera, const Vec3& target) {
    AgNode& node = *camera.node;
    const Vec3 eye = node.WorldPosition();
    const Vec3 up = node.world[1].Xyz();

    const Vec4 translation = node.world[3];
    node.world = InverseRigid(agBuildOrientationFromDirection(Normalized(target - eye)));
    node.world[3] = translation;
    agUpdateChildren(&node);
    camera.view = agBuildLookAtMatrix(eye, target, up);
}
