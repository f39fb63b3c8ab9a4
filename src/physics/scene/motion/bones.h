#pragma once

#include <limits>

#include "renderer/objects/node.h"

/// Has the bone's next animation step compute its matrix, even if its track or its time stands still.
/// Needed after anything else has written that matrix.
inline void ForgetAnimatedPose(AgNode& bone) {
    if (!bone.animation) return;
    bone.animation->evaluatedOnce = false;
    bone.animation->lastTime = -std::numeric_limits<float>::infinity();
}

/// Has the bone's next animation step compute its matrix again from the time it stands at, once the bone is
/// given back to its animation for good.
inline void RestartAnimatedPose(AgNode& bone) {
    if (!bone.animation) return;
    bone.animation->evaluatedOnce = false;
    bone.animation->lastTime = bone.animation->time + 1.0f;
}
