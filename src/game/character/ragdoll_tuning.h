#pragma once

#include <cstdint>

struct ControlBodies;
struct NET_TAG;

/// Sets, after every control step, how heavy and stiff a doll's limbs are and how hard its motion pulls on them.
///
/// Nothing but orientations is held, with a stiffness that grows with a limb's inertia; so a doll stands firm through
/// large inertia scales and falls limp through small ones.
class RagdollTuning {
public:
    void TuneRagdoll(const NET_TAG& tag, const ControlBodies& bodies, float dt);
    /// For an action that the motion drives: positions are pulled too.
    void TuneMotionDriven(NET_TAG& tag, const ControlBodies& bodies);

private:
    void EaseBlend(std::int32_t state, float dt);
    void SetMotionGains(const ControlBodies& bodies, float positionGain, float velocityDamping,
                        float spinDamping) const;

    /// The share of its rotation error that the motion takes out of each limb in one step.
    float motionBlend_ = 1.6f;
    float blendTarget_ = 1.6f;
    std::int32_t previousMotionState_ = 0;
};
