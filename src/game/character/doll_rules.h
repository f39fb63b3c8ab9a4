#pragma once

#include "game/tags/net_tag_record.h"

struct ControlBodies;
struct ObjectRecord;

/// What the rules let a doll do in one step. They change `output` and the timers of `tag`, in the order of `Run`.
class DollRules {
public:
    enum class Result { AsAsked, Changed, Dropped };

    /// `grabTarget` and `released` cannot hurt the doll.
    struct Harmless {
        ObjectKey grabTarget;
        ObjectKey released;
    };

    DollRules(NET_TAG& tag, const ControlBodies& bodies, const ObjectRecord& objectRecord, const DynamicParams& input,
              DynamicParams& output, float dt)
        : tag_(tag), bodies_(bodies), objectRecord_(objectRecord), input_(input), output_(output), dt_(dt) {}

    Result Run(float progress, const Harmless& harmless);

private:
    void KeepWalkLevelInTheAir();
    void SlowDownWhileHolding();
    void Die();
    bool TakeHit(const Harmless& harmless);
    bool IsAtStep() const;
    bool ClimbStep();
    bool GetUp();

    bool HasNetworkInput() const { return tag_.state == TagState::NetworkInput; }
    bool AsksFor(std::int32_t state) const;
    bool AsksToWalk() const { return AsksFor(motion_state::kWalk) || AsksFor(motion_state::kWalkHolding); }
    bool IsWalking() const;
    void Enter(std::int32_t state, std::int32_t action);
    void Restart(std::int32_t state, std::int32_t action);

    NET_TAG& tag_;
    const ControlBodies& bodies_;
    const ObjectRecord& objectRecord_;
    const DynamicParams& input_;
    DynamicParams& output_;
    float dt_;
};
