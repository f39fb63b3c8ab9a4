#pragma once

#include <list>

#include "game/tags/net_tag_mng.h"

/// Registered tags that drive no object: a test writes their snapshots itself. Each faces -z.
class LooseTags {
public:
    LooseTags() : ownsRegistry_(FindNetTagMng() == nullptr) {
        if (ownsRegistry_) CreateNetTagMng();
    }
    ~LooseTags() {
        tags_.clear();
        if (ownsRegistry_) DestroyNetTagMng();
    }

    CNetTag& AddDoll(int id, const Vec3& position, std::int32_t modelKind = model_kind::kPlayer) {
        CNetTag& doll = Add({ID_KEY_DOLL, id}, position, modelKind);
        SetMotion(doll, motion_state::kIdle);
        return doll;
    }

    CNetTag& AddBall(int id, const Vec3& position) {
        CNetTag& ball = Add({ID_KEY_OBSTACLE, id}, position, model_kind::kStageObject);
        ball.record.catchable = true;
        return ball;
    }

    CNetTag& AddObstacle(int id, const Vec3& position, std::int32_t modelKind) {
        return Add({ID_KEY_OBSTACLE, id}, position, modelKind);
    }

    static void Place(CNetTag& tag, const Vec3& position) {
        tag.record.currentParams.posA = tag.record.currentParams.posB = position;
    }

    static void SetMotion(CNetTag& tag, std::int32_t motionState, float progress = 0.0f) {
        DynamicParams& snapshot = tag.record.currentParams;
        tag.record.motionState = snapshot.motionState = motionState;
        snapshot.motionLength = 10.0f;
        snapshot.currentMotionTime = 10.0f * progress;
    }

private:
    CNetTag& Add(ObjectKey key, const Vec3& position, std::int32_t modelKind) {
        CNetTag& tag = tags_.emplace_back(nullptr, BuildNetTagRecord(key, nullptr, false, modelKind));
        tag.record.snapshotValid = true;
        tag.record.currentParams = {.rotA = Mat3::Identity(), .rotB = Mat3::Identity(), .life = 100};
        Place(tag, position);
        FindNetTagMng()->Add(key.kind, &tag);
        return tag;
    }

    bool ownsRegistry_;
    std::list<CNetTag> tags_;
};
