#pragma once

#include <string>

#include "core/util/math.h"
#include "renderer/model/model_image.h"

/// Plays a track into a node's local matrix.
///
/// Poses drive rigid bodies, so when a matrix is and is not recomputed is part of the lockstep simulation.
struct NodeAnimation {
    static constexpr float kNeverEvaluated = -99999.0f;

    std::string name;  ///< The node's.
    const AgTrack* track = nullptr;
    AgEnvelopes envelopes;  ///< Of the image that the track belongs to.
    float time = 0;         ///< In frames.
    float lastTime = kNeverEvaluated;
    Vec3 basePosition;         ///< Added to the track's position.
    float positionFactor = 1;  ///< Then multiplies it.
    bool evaluatedOnce = false;
    bool isStatic = false;  ///< No channel has more than one key; decided at the first evaluation.
};

void agInitNodeAnimation(NodeAnimation& animation, const AgTrack& track, AgEnvelopes envelopes);

/// Evaluates the first time, and afterwards when the time has changed and the track moves. True when it did.
bool agUpdateNodeAnimationObject(NodeAnimation& animation, Mat4& local);

/// The pose at `animation.time`. An angle-form track without position channels keeps the matrix's translation.
void agEvalNodeAnimation(const NodeAnimation& animation, Mat4& local);

/// True when b - 0.00001 < a <= b + 0.00001.
bool agNearlyEqual(float a, float b);
