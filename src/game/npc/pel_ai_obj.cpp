#include "game/npc/pel_ai_obj.h"

#include <algorithm>

#include "game/camera/pel_camera_mng.h"
#include "game/command/set_command_impl.h"
#include "game/npc/pel_multi_action_mng.h"
#include "game/npc/perception.h"
#include "game/tags/net_tag_mng.h"
#include "ui2d/screens/pel_cmd_mng.h"

namespace {

/// Nearer to its goal than this, the camera glides by itself rather than with the character.
constexpr float kShortestCameraSpan = 0.4f;

bool IsSet(float flag) {
    return flag >= 0.0f;
}

void GlideCamera(const Vec3& eyeOffset, float span, const Vec3& goal) {
    if (PelCameraMng* camera = GetPelCameraMng()) {
        camera->StartTransition(eyeOffset, TransitionMode::Scripted, span, goal.x, goal.z);
    }
}

}  // namespace

void CPelAIObj::StartScript(int script) {
    const std::span<const NpcRecord> records = gPelMultiActionMng.Load(script);
    SetScript(records, static_cast<int>(records.size()));
}

void CPelAIObj::SetScript(std::span<const NpcRecord> table, int count) {
    mode_ = ThinkMode::Choose;
    scriptOn_ = true;
    table_ = table;
    recordCount_ = count;
    recordIndex_ = 0;
}

int CPelAIObj::ShiftScript(int indexShift, int recordsAdded) {
    recordIndex_ += indexShift;
    return recordCount_ += recordsAdded;
}

void CPelAIObj::StopScript() {
    SetScript({}, 0);
    scriptOn_ = false;
    mode_ = ThinkMode::Finished;
}

const NpcRecord* CPelAIObj::RecordAt(int index) const {
    return index >= 0 && index < recordCount_ && index < std::ssize(table_) ? &table_[index] : nullptr;
}

int CPelAIObj::FindRecord(NpcRecordKind kind, int from) const {
    for (int index = from; RecordAt(index) != nullptr; ++index) {
        if (RecordAt(index)->kind == kind) return index;
    }
    return recordCount_;
}

void CPelAIObj::FaceScriptStart() {
    const int start = FindRecord(NpcRecordKind::StartPoint, 0);
    const int firstMove = FindRecord(NpcRecordKind::MovePoint, start);
    if (start > recordIndex_ || firstMove < recordIndex_ || RecordAt(firstMove) == nullptr) return;

    const Vec3 way = RecordAt(firstMove)->point - RecordAt(start)->point;
    targetPoint_ = {way.x, 0.0f, way.z};
    mode_ = ThinkMode::Turn;
}

void CPelAIObj::Think(bool due, float dt) {
    // The auto-demo's script is handed over before its character exists, and would lose the records that need one.
    if (FindNetTag(OwnKey()) == nullptr) return AIObj::Think(due, dt);

    if (scriptOn_ && mode_ == ThinkMode::Choose) {
        const NpcRecord* record = RecordAt(recordIndex_);
        scriptOn_ = record != nullptr;
        if (scriptOn_) {
            if (gpPelInterface != nullptr) gpPelInterface->SelectAutoDemoRecord(recordIndex_);
            if (record->kind == NpcRecordKind::EndPoint) return EndScript(*record);
            TakeUp(*record);
        }
    }
    if (const NpcRecord* next = RecordAt(recordIndex_); next != nullptr && next->kind == NpcRecordKind::Camera) {
        LeadCamera(*next);
        ++recordIndex_;
    }
    AIObj::Think(due, dt);
}

void CPelAIObj::TakeUp(const NpcRecord& record) {
    const auto aim = [&](ThinkMode mode) {
        mode_ = mode;
        targetPoint_ = {record.point.x, 0.0f, record.point.z};
    };

    switch (record.kind) {
        case NpcRecordKind::StartPoint:
        case NpcRecordKind::MovePoint:
            aim(ThinkMode::GoToPoint);
            runFlag_ = IsSet(record.extra.x);
            break;
        case NpcRecordKind::Turn: aim(ThinkMode::Turn); break;
        case NpcRecordKind::Jump: aim(ThinkMode::StartJump); break;
        case NpcRecordKind::Roll: aim(ThinkMode::StartRoll); break;
        case NpcRecordKind::Kick: aim(ThinkMode::StartKick); break;
        case NpcRecordKind::Release: mode_ = ThinkMode::StartThrow; break;
        case NpcRecordKind::Catch:
            mode_ = ThinkMode::FetchBall;
            ChooseTarget(mode_, *FindNetTag(OwnKey()));
            break;
        case NpcRecordKind::Camera:
            mode_ = ThinkMode::Rest;
            GlideCamera(record.point, 0.0f, {});
            break;
        default: return;
    }
    ++recordIndex_;
}

void CPelAIObj::EndScript(NpcRecord end) {
    if (IsSet(end.point.y) && gpPelInterface != nullptr) gpPelInterface->ResetToState20();
    if (IsSet(end.point.x)) {
        recordIndex_ = 0;
    } else {
        StopScript();
    }
    if (SetCommandImpl* orders = FindOrderSender()) orders->SendIdle(OwnKey());
}

// The camera arrives at its new place as the character does at the next move point.
void CPelAIObj::LeadCamera(const NpcRecord& camera) {
    const Vec3& own = FindNetTag(OwnKey())->record.currentParams.posA;
    const NpcRecord* move = RecordAt(FindRecord(NpcRecordKind::MovePoint, recordIndex_));
    const Vec3& goal = move != nullptr ? move->point : own;
    const float span = GroundDistance(goal, own);
    GlideCamera(camera.point, span > kShortestCameraSpan ? span : 0.0f, goal);
}
