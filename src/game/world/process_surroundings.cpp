#include "game/world/process_surroundings.h"

#include "core/app/zyn_kr_frame.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/host_world_seq.h"
#include "game/world/net_frame.h"
#include "game/world/world_mng_client.h"
#include "game/world/world_time_manager.h"
#include "physics/engine/zyn_environment.h"

namespace {

class ServiceSurroundings final : public HostSurroundings {
public:
    MemberBit OwnPlayerBit() const override {
        const CWorldMngClient* client = FindClientWorld();
        return client != nullptr ? client->OwnBit() : 0;
    }

    bool HasPerfectSync() const override {
        const NetTagMng* tags = FindNetTagMng();
        return tags != nullptr && tags->perfectSync;
    }

    double WorldTime() const override {
        const WorldTimeManager* time = GetWorldTimeManager();
        return time != nullptr ? time->GetTime() : 0.0;
    }

    std::optional<float> PhysicsStep() const override {
        const zframe::ZynKrFrame* frame = GetZynKrFrame();
        if (frame == nullptr || frame->IsLoading() || frame->GetWorld() == nullptr) return std::nullopt;
        return frame->GetWorld()->TimeStep();
    }

    std::optional<StageIdWindow> StageIds() const override {
        const zframe::ZynKrFrame* frame = GetZynKrFrame();
        if (frame == nullptr) return std::nullopt;
        return StageIdWindow{zframe::ZynKrFrame::kFirstStageObjectId, frame->GetStageObjectCount()};
    }

    std::vector<ObjectAnnouncement> CurrentObjects() const override {
        std::vector<ObjectAnnouncement> objects;
        const NetTagMng* tags = FindNetTagMng();
        if (tags == nullptr) return objects;
        for (const eIdKey kind : {ID_KEY_DOLL, ID_KEY_OBSTACLE}) {
            for (const CNetTag* tag : tags->Tags(kind)) {
                const NET_TAG& record = tag->record;
                objects.push_back({record.key, record.snapshotValid ? record.currentParams : record.pendingParams,
                                   record.npcFlag, record.modelKind});
            }
        }
        return objects;
    }

    bool StepRules(double stamp, float step) override {
        CHostWorldSeq* rules = GetHostWorldSeq();
        return rules != nullptr && rules->Step(stamp, step);
    }
};

}  // namespace

HostSurroundings& ProcessSurroundings() {
    static ServiceSurroundings surroundings;
    return surroundings;
}
