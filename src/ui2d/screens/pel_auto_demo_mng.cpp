#include "ui2d/screens/pel_auto_demo_mng.h"

#include <algorithm>
#include <vector>

#include "core/util/pel_file_mng.h"
#include "game/camera/pel_camera_mng.h"
#include "game/npc/npc_manager.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "game/world/world_mng_client.h"
#include "platform/os/file.h"
#include "ui2d/screens/wseq_impl.h"

namespace {

using enum NpcRecordKind;

constexpr float kFlagOff = -1.0f;

/// Between the physics frame and a record's, in which y is the height.
Vec3 FlipY(const Vec3& point) {
    return {point.x, -point.y, point.z};
}

const CNetTag* FindPlayer() {
    const NetTagMng* tags = FindNetTagMng();
    const CWorldMngClient* world = FindClientWorld();
    return tags && world ? tags->Find(ID_KEY_DOLL, world->DollNumber()) : nullptr;
}

/// The values that the kind does not take from the game stay those of `before`.
NpcRecord Record(NpcRecordKind kind, const NpcRecord& before) {
    NpcRecord record{.marker = 1, .point = before.point, .extra = before.extra};
    record.SetKind(kind);
    const CNetTag* player = FindPlayer();
    const PelCameraMng* camera = GetPelCameraMng();

    if (kind == StartPoint || kind == MovePoint) {
        if (player) record.point = FlipY(player->record.currentParams.posA);
        record.extra.x = kFlagOff;
    } else if (kind == EndPoint) {
        record.point.x = record.point.y = kFlagOff;
    } else if (kind == Turn && player) {
        const DynamicParams& pose = player->record.currentParams;
        const Vec3 facing = FacingVectorY(pose.rotA, 1.0f);
        record.point = {facing.x, -pose.posA.y, facing.z};
    } else if (kind == Camera && camera) {
        if (const std::optional<Vec3> eye = camera->GetEyePosition()) {
            record.extra = camera->GetSavedPivot();
            record.point = *eye - record.extra;
        }
    }
    return record;
}

}  // namespace

const char* NpcRecordKindName(NpcRecordKind kind) {
    switch (kind) {
        case StartPoint: return "開始ポイント";
        case EndPoint: return "終了ポイント";
        case MovePoint: return "移動ポイント";
        case Turn: return "方向転換";
        case Camera: return "カメラポジション";
        case Catch: return "キャッチ";
        case Release: return "リリース";
        case Jump:
        case Roll:
        case Kick: return "アクション";
        default: return "";
    }
}

void CPelAutoDemoMng::Clear() {
    CloseDetail();
    records_ = {};
    count_ = 0;
    playingCharacter_.reset();
}

bool CPelAutoDemoMng::Load(std::string_view path) {
    return TakeFile(PelLoadFile(path));
}

bool CPelAutoDemoMng::LoadAndList(const std::filesystem::path& path) {
    return TakeFile(platform::ReadFile(path));
}

bool CPelAutoDemoMng::TakeFile(const std::optional<Bytes>& bytes) {
    if (!bytes || bytes->empty()) return false;
    Clear();
    const std::vector<NpcRecord> records = ReadNpcRecords(*bytes);
    count_ = static_cast<int>(std::min(records.size(), records_.size()));
    std::copy_n(records.begin(), count_, records_.begin());
    if (view_) view_->FillList(Records());
    return true;
}

bool CPelAutoDemoMng::Save(const std::filesystem::path& path) const {
    return platform::WriteFile(path, WriteNpcRecords(Records()));
}

NpcRecord* CPelAutoDemoMng::GetRecord(int index) {
    return index >= 0 && index < count_ ? &records_[index] : nullptr;
}

std::optional<Vec3> CPelAutoDemoMng::PrepareStart() const {
    const std::span<const NpcRecord> script = Records();
    const auto start = std::ranges::find(script, StartPoint, &NpcRecord::kind);
    if (start == script.end()) return std::nullopt;

    const auto first = std::find_if(
        start, script.end(), [](const NpcRecord& record) { return record.kind == MovePoint || record.kind == Camera; });
    if (PelCameraMng* camera = GetPelCameraMng(); camera && first != script.end() && first->kind == Camera) {
        camera->StartTransition(first->point, TransitionMode::Scripted, 0, start->point.x, start->point.z);
    }
    return FlipY(start->point);
}

void CPelAutoDemoMng::PlayOnNpc(ObjectKey character) {
    playingCharacter_.reset();
    if (!GetWSeq()) return;

    PerceptionAI::NpcManager& npcs = GetWSeq()->GetNpcManager();
    if (CPelAIObj* npc = npcs.GetAt(npcs.AddNpc(character))) {
        npc->SetScript(records_, count_);
        playingCharacter_ = character;
    }
}

void CPelAutoDemoMng::Play() {
    if (!FindNetFrame()) return;
    const auto lock = FindNetFrame()->HoldHostLock();
    if (const CNetTag* player = FindPlayer()) PlayOnNpc(player->Key());
}

void CPelAutoDemoMng::OnToolInit(AutoDemoToolView& view) {
    Clear();
    view_ = &view;
}

void CPelAutoDemoMng::InsertRecord(NpcRecordKind kind) {
    const std::optional<int> selected = ReadSelection();
    const int index = selected ? *selected + (insertAfter_ ? 1 : 0) : count_;

    std::vector added = {Record(kind, index > 0 ? records_[index - 1] : NpcRecord{})};
    if (kind == Camera) added.push_back(Record(MovePoint, added.front()));
    const int addedCount = static_cast<int>(added.size());
    if (count_ + addedCount > kMaxRecords) return;

    for (int i = count_ - 1; i >= index; --i) SetRecord(i + addedCount, records_[i]);
    for (int i = 0; i < addedCount; ++i) SetRecord(index + i, added[i]);
    count_ += addedCount;
    ShiftPlayingNpc(addedCount);
    ShowChange(index);
}

void CPelAutoDemoMng::MoveRecord(int direction) {
    const std::optional<int> from = ReadSelection();
    if (!from || direction == 0 || !GetRecord(*from + direction)) return;

    const NpcRecord moved = records_[*from];
    SetRecord(*from, records_[*from + direction]);
    SetRecord(*from + direction, moved);
    ShowChange(*from + direction);
}

void CPelAutoDemoMng::DeleteRecord() {
    const std::optional<int> selected = ReadSelection();
    if (!selected) return;

    --count_;
    for (int i = *selected; i < count_; ++i) SetRecord(i, records_[i + 1]);
    ShowChange(*selected);
}

void CPelAutoDemoMng::SetRecord(int index, const NpcRecord& record) {
    // The reserved word belongs to the place in the file, not to the record.
    const std::uint16_t reserved = records_[index].reserved;
    records_[index] = record;
    records_[index].reserved = reserved;
}

std::optional<int> CPelAutoDemoMng::ReadSelection() const {
    const std::optional<int> line = view_ ? view_->Selection() : std::nullopt;
    return line && *line < count_ ? line : std::nullopt;
}

void CPelAutoDemoMng::ShowChange(int selectedLine) {
    if (!view_) return;
    view_->CloseDetail();  // Another record may have taken the place of the one that it edits.
    view_->FillList(Records());
    view_->Select(selectedLine, false);
}

void CPelAutoDemoMng::ShiftPlayingNpc(int recordsAdded) const {
    if (!playingCharacter_ || !GetWSeq()) return;
    const auto lock = GetNetFrame()->HoldHostLock();

    // An NPC's index changes as others leave, and it may have left itself.
    PerceptionAI::NpcManager& npcs = GetWSeq()->GetNpcManager();
    for (int i = 0; i < npcs.Count(); ++i) {
        CPelAIObj& npc = *npcs.GetAt(i);
        if (npc.OwnKey() == playingCharacter_ && npc.ScriptOn())
            npc.ShiftScript(insertAfter_ ? 0 : recordsAdded, recordsAdded);
    }
}

void CPelAutoDemoMng::SelectRecord(int index) {
    if (index < 0 || index > count_) return;
    current_ = index;
    if (view_) view_->Select(index, true);
    if (index == count_) playingCharacter_.reset();
}

void CPelAutoDemoMng::OpenDetail() {
    CloseDetail();
    current_ = ReadSelection();
    if (NpcRecord* record = GetCurrentRecord()) view_->OpenDetail(*record);
}

void CPelAutoDemoMng::CloseDetail() {
    if (view_) view_->CloseDetail();
}
