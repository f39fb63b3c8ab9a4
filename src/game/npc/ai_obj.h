#pragma once

#include <optional>
#include <utility>

#include "core/util/math.h"
#include "game/messages/object_key.h"
#include "game/npc/perception.h"
#include "game/npc/think_mode.h"

class CNetTag;
class SetCommandImpl;
struct MoveOrder;

/// Steers one computer-driven character: a state machine whose orders travel as any player's commands do.
///
/// It thinks once a frame and counts thinks where it waits, but gives orders only when they are *due*.
class AIObj {
public:
    /// It pursues only the `known` characters and objects.
    explicit AIObj(ObjectKey ownKey, Acquaintances known = {}) : ownKey_(ownKey), known_(std::move(known)) {}
    virtual ~AIObj() = default;

    virtual void StartScript(int /*script*/) {}
    virtual void FaceScriptStart() {}
    virtual void Think(bool due, float dt);

    ObjectKey OwnKey() const { return ownKey_; }
    ThinkMode Mode() const { return mode_; }

    /// Id 0 for none.
    ObjectKey TargetKey() const { return targetKey_; }

protected:
    /// Keeps the present target when there is no candidate.
    void ChooseTarget(ThinkMode mode, const CNetTag& own);

    ThinkMode mode_ = ThinkMode::Choose;
    Vec3 targetPoint_;      ///< Where to go; a direction in `Turn` and `StartJump`.
    bool runFlag_ = false;  ///< For `GoToPoint`.

private:
    /// One think.
    struct Turn {
        CNetTag& own;
        SetCommandImpl& orders;
        bool due;  ///< Cleared by the think's move order.
        float dt;
    };

    void NoticeBlows(const CNetTag& own);
    void ChooseMode(const CNetTag& own);
    void RestFor(float seconds);
    void ConfirmTarget();
    bool IsTimerExpired() const { return timer_ <= 0.0f; }
    bool IsFacingTarget(const CNetTag& own, const CNetTag& target, float range);

    // The first half of a think: getting about.
    void Move(Turn& turn);
    void Order(Turn& turn, const MoveOrder& order) const;
    void Pursue(Turn& turn);
    enum class Pursuit { WalkOn, TurnOnTheSpot, Arrived };
    Pursuit JudgeDistance(const CNetTag& own, const CNetTag& target, float distance);
    void Wander(Turn& turn);
    void GoToPoint(Turn& turn);
    void TurnToDirection(Turn& turn);
    void StayDown(int thinks, float restSeconds);

    // The second half: acting.
    void Act(const Turn& turn);
    void ActWhenDue(const Turn& turn);
    void Grab(const Turn& turn);
    void AwaitRelease(const Turn& turn);
    void StartAttack(const Turn& turn);
    void Rest(const Turn& turn);

    ObjectKey ownKey_;
    Acquaintances known_;
    ObjectKey targetKey_;
    ObjectKey confirmedKey_;  ///< The last target that was found to exist.
    float timer_ = 0.0f;      ///< Seconds until an attack is given up.
    float aimAngle_ = 0.0f;   ///< The heading towards the target.
    float clock_ = 0.0f;      ///< Seconds thought so far.
    float restTime_ = 0.0f;

    // Thinks spent waiting.
    int grabCount_ = 0;
    int throwCount_ = 0;
    int lieCount_ = 0;
    int facingCount_ = 0;
    int pursuitDelay_ = 0;  ///< Thinks left before the distance to the target matters.
};
