#pragma once

#include "game/messages/object_key.h"

class CWorldMngHost;
class NetTagMng;

/// The game's rules, which only the host applies: monoliths appear in rounds and break when an obstacle strikes them,
/// and in a networked game the dead leave after a while. Their effects reach the world as stamped messages.
///
/// It runs in the host tick; anyone else holds the host lock.
class CHostWorldSeq {
public:
    static constexpr int kNoRoundLimit = -1;

    explicit CHostWorldSeq(bool singlePlayer);

    /// Back to before the first round.
    void Reset();

    /// Applies the rules if this process's world has stepped since the last time. True when the stamp was used up.
    bool Step(double stamp, float step);

    /// Rounds spawned so far.
    int Round() const { return round_; }
    int RoundLimit() const { return roundLimit_; }

    /// Monoliths that the current round began with.
    int RoundCount() const { return roundCount_; }

private:
    static constexpr float kFirstRoundSeconds = 15.0f;

    /// What one run of the rules acts on.
    struct Run {
        CWorldMngHost& host;
        NetTagMng& tags;
        double stamp;
    };

    bool RunRules(const Run& run, float dt);
    void ListMonoliths(const Run& run);
    bool IsRoundPending(const Run& run) const;
    void SpawnRound(const Run& run);
    void SpawnMonolith(const Run& run, float size);
    bool BreakStruckMonoliths(const Run& run);
    void CheckFallenDoll(const Run& run, float dt);

    bool singlePlayer_;
    double lastStepTime_ = 0.0;
    bool monolithSeen_ = true;  ///< The last round has appeared in this process's world.
    ObjectKey lastSpawned_;
    int roundLimit_;
    int round_ = 0;
    int roundCount_ = 0;
    float roundTimer_ = kFirstRoundSeconds;
    float fallenTimer_ = 0.0f;
    ObjectKey fallenKey_;
};

void CreateHostWorldSeq(bool singlePlayer);
void DestroyHostWorldSeq();

/// Null while there is none.
CHostWorldSeq* GetHostWorldSeq();
