#pragma once

#include "game/character/action_effects.h"
#include "game/character/net_ctrl_behavior.h"
#include "game/character/ragdoll_tuning.h"

namespace zframe {

/// The rules of this game: dolls grab, throw, get hit and get up; obstacles shatter and run out.
class NetCtrlBehaviorImpl : public NetCtrlBehavior {
public:
    using NetCtrlBehavior::NetCtrlBehavior;

    /// What the doll has let go of within the last 1.5 s; otherwise its id is 0.
    ObjectKey GetReleasedKey() const { return released_; }

    ActionEffects& GetActionEffects() { return actionEffects_; }

private:
    void PreStep(const ControlBodies& bodies) override;
    Decision Decide(float dt, const DynamicParams& input, const ControlBodies& bodies) override;
    void PostStep(float dt, const ControlBodies& bodies) override;

    /// Makes the doll's striking limbs hurt during their windows of the motion, and only then.
    void MotionWindows(const ControlBodies& bodies) const;

    // The `Request` functions take their fields out of `output`; the `Try` ones tell whether they put any in.
    void RequestGrab(const DynamicParams& input, DynamicParams& output);
    bool TryGrab(float dt, DynamicParams& output);
    void PullGrabTarget(float dt);
    void RequestRelease(const DynamicParams& input, const ObjectRecord& objectRecord, DynamicParams& output);
    bool TryRelease(float dt, float progress, DynamicParams& output);

    void PostStepDoll(float dt, const ControlBodies& bodies);
    void PostStepObstacle(const ControlBodies& bodies, const ObjectRecord& objectRecord);
    bool IsHeld() const;

    std::int32_t grabTries_ = 0;
    ObjectKey grabTarget_;
    std::uint8_t grabHands_ = 0;

    float releasePoint_ = 0.0f;  ///< The motion progress at which to let go; 0 for none.
    float releaseGuard_ = 0.0f;  ///< Seconds for which the released object cannot hurt the doll.
    ObjectKey released_;

    RagdollTuning tuning_;
    ActionEffects actionEffects_;
    bool burstPending_ = true;
};

}  // namespace zframe
