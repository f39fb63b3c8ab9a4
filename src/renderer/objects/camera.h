#pragma once

#include "core/util/math.h"
#include "renderer/model/model_image.h"

struct AgNode;

/// Looks along its node's +z, or at its target.
struct AgCamera {
    AgNode* node = nullptr;
    AgNode* target = nullptr;
    AgCameraRecord* record = nullptr;  ///< Of a model's camera, which brings its own lens.
    bool active = false;
    Mat4 view = Mat4::Identity();
};

/// Makes every other camera inactive.
void agSetActiveCamera(const AgCamera* camera);
/// Null when none is active.
AgCamera* agGetActiveCamera();

/// The view of a camera that is placed by the rigid transform `placement`.
void agCameraViewFromMatrix(AgCamera& camera, const Mat4& placement);

/// Turns the camera's node, which it must have, towards a point in the world and sets the view.
void agCameraLookAt(AgCamera& camera, const Vec3& target);
