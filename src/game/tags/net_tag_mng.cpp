#include "game/tags/net_tag_mng.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/app/screen_projection.h"
#include "core/app/zyn_kr_frame.h"
#include "core/util/debug.h"
#include "game/world/net_frame.h"
#include "game/world/world_mng_client.h"
#include "physics/game/catching.h"
#include "physics/game/object_records.h"
#include "physics/scene/frames.h"
#include "renderer/core/renderer_state.h"
#include "ui2d/draw/yat_record.h"
#include "ui2d/text/debug_text.h"

namespace {

std::unique_ptr<NetTagMng> gpNetTagMng;

bool IsKind(eIdKey kind) {
    return ObjectKey{kind, 0}.InRange();
}

bool IsValid(const CNetTag* tag) {
    if (!tag) {
        FatalStop("存在しないCNetTagが検出された。");
    } else if (!tag->Key().InRange()) {
        FatalStop("不正なCNetTagが検出されました。パラメータを今一度確認 id=%d", tag->Key().id);
    }
    return tag && tag->Key().InRange();
}

/// Null if objects of that kind are never made of that model kind.
const char* ModelFileOf(eIdKey kind, std::int32_t modelKind) {
    if (kind == ID_KEY_DOLL && modelKind == model_kind::kPlayer) return "char_001.zws";
    if (kind == ID_KEY_DOLL && modelKind == model_kind::kMonster) return "monster_001.zws";
    if (kind == ID_KEY_OBSTACLE && modelKind == model_kind::kMonolith) return "monolith.zws";
    if (kind == ID_KEY_OBSTACLE && modelKind == model_kind::kMonolithFragments) return "monolith_hahen.zws";
    return nullptr;
}

CNetTag* CreateDoll(zframe::ZynKrFrame& frame, const NET_TAG& record) {
    const char* const file = ModelFileOf(ID_KEY_DOLL, record.modelKind);
    if (file) return frame.CreateSensorObject(record, file);
    FatalStop("未定義のモデル種別 iModelKind=%d", record.modelKind);
    return nullptr;
}

CNetTag* CreateObstacle(zframe::ZynKrFrame& frame, NET_TAG record) {
    record.createdObject = frame.IsOutsideIdRange(record.key.id);
    const char* const file = record.createdObject ? ModelFileOf(ID_KEY_OBSTACLE, record.modelKind) : kStageFileName;
    CNetTag* const tag = file ? frame.CreateObject(record.createdObject, record, file) : nullptr;
    if (!tag) FatalStop("ステージ情報から、ID_KEY_OBSTACLE のＩＤオブジェクトが検出出来ない iID=%d", record.key.id);
    return tag;
}

/// The fragments start where the old object stands, and move as it did.
DynamicParams FragmentParams(DynamicParams params, float deleteTimer) {
    constexpr float kFirstFragmentHeight = 0.6f;

    params.deleteTimer = deleteTimer;
    params.fieldMask = param_bit::kAll;
    params.frozen = 0;
    params.recordWord = ObjectRecord::kFadingLook;
    params.posA.y -= kFirstFragmentHeight * params.scale;
    params.posB.y -= kFirstFragmentHeight * params.scale;
    return params;
}

bool IsInView(const Vec3& position) {
    const Vec4 clip = Vec4::From(PhysToRenderPosition(position), 1.0f) * agState().viewProjection;
    return std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w && std::abs(clip.z) <= clip.w;
}

void DrawName(const CNetTag& doll) {
    constexpr DebugColour kColour{200, 255, 255, 255};

    if (doll.record.name.empty() || !IsInView(doll.record.currentParams.posB)) return;
    const Vec3 place = ProjectToScreen(doll.GetPosition());
    DrawOutlinedDebugText(static_cast<int>(place.x), static_cast<int>(place.y), kColour, /*centre=*/true,
                          kYatPictureLayer, doll.record.name);
}

void EaseShownLife(NET_TAG& doll) {
    const std::int32_t life = doll.currentParams.life;
    if (doll.shownLife == 0) doll.shownLife = life;
    if (doll.shownLife != life) doll.shownLife += doll.shownLife < life ? 1 : -1;
}

bool IsLivingPlayer(const NET_TAG& doll) {
    return doll.snapshotValid && !doll.npcFlag && doll.currentParams.life >= 1;
}

}  // namespace

void NetTagMng::ForEachTag(const auto& visit) const {
    for (const std::vector<CNetTag*>& ofKind : tags_) {
        for (CNetTag* tag : ofKind) visit(tag->record);
    }
}

bool NetTagMng::CanCreate(ObjectKey key, std::int32_t modelKind) {
    if (!key.InRange()) return false;
    const zframe::ZynKrFrame* const frame = GetZynKrFrame();
    const bool ofStage = key.kind == ID_KEY_OBSTACLE && frame && !frame->IsOutsideIdRange(key.id);
    return ofStage ? modelKind == model_kind::kStageObject : ModelFileOf(key.kind, modelKind) != nullptr;
}

void NetTagMng::ReceiveCommand(const ZYN_COMMAND& command) {
    CNetTag* const tag = command.key.InRange() ? FindByKey(command.key) : nullptr;
    if (!tag) return;
    tag->record.state = TagState::NetworkInput;
    tag->record.commandMask = command.mask;
    tag->record.commandValues = command.values;
}

CNetTag* NetTagMng::CreateTag(ObjectKey key, const DynamicParams* params, bool npcFlag, std::int32_t modelKind,
                              std::u16string_view name) {
    const NET_TAG record = BuildNetTagRecord(key, params, npcFlag, modelKind, name);
    zframe::ZynKrFrame* const frame = GetZynKrFrame();
    if (!frame) return nullptr;
    if (!IsKind(key.kind)) {
        FatalStop("非対応のオブジェクトキー eIdKey=%d", key.kind);
        return nullptr;
    }
    CNetTag* const tag = key.kind == ID_KEY_DOLL ? CreateDoll(*frame, record) : CreateObstacle(*frame, record);
    if (tag) Add(key.kind, tag);
    return tag;
}

CNetTag* NetTagMng::ReplaceTag(ObjectKey oldKey, ObjectKey newKey, float deleteTimer, bool npcFlag,
                               std::int32_t modelKind) {
    const CNetTag* const old = FindByKey(oldKey);
    if (!old) return nullptr;

    const DynamicParams params = FragmentParams(old->record.currentParams, deleteTimer);
    CNetTag* const replacement = CreateTag(newKey, &params, npcFlag, modelKind);
    RemoveAndRelease(oldKey);
    return replacement;
}

CNetTag* NetTagMng::Add(eIdKey kind, CNetTag* tag) {
    if (!IsValid(tag) || !IsKind(kind) || tags_[kind].size() >= kMaxTagsOfKind) return nullptr;
    tags_[kind].push_back(tag);
    return tag;
}

CNetTag* NetTagMng::Find(eIdKey kind, std::int32_t id) const {
    if (!ObjectKey{kind, id}.InRange()) {
        FatalStop("不正なFind()の引数 id=%d", id);
        return nullptr;
    }
    const auto found = std::ranges::find_if(tags_[kind], [&](const CNetTag* tag) { return tag->Key().id == id; });
    return found == tags_[kind].end() ? nullptr : *found;
}

CNetTag* NetTagMng::GetAt(eIdKey kind, int index) const {
    return index >= 0 && index < Count(kind) ? tags_[kind][index] : nullptr;
}

int NetTagMng::CountStandingMonoliths(bool hostRules) const {
    if (hostRules) return static_cast<int>(monolithRecords.size());
    const auto isMonolith = [](const CNetTag* tag) { return tag->record.modelKind == model_kind::kMonolith; };
    return static_cast<int>(std::ranges::count_if(Tags(ID_KEY_OBSTACLE), isMonolith));
}

std::span<CNetTag* const> NetTagMng::Tags(eIdKey kind) const {
    if (!IsKind(kind)) return {};
    return tags_[kind];
}

void NetTagMng::Remove(ObjectKey key) {
    if (const CNetTag* const tag = FindByKey(key)) Remove(*tag);
}

void NetTagMng::Remove(const CNetTag& tag) {
    for (std::vector<CNetTag*>& ofKind : tags_) std::erase(ofKind, &tag);
}

void NetTagMng::RemoveAndRelease(ObjectKey key) {
    const CNetTag* const tag = FindByKey(key);
    if (!tag) return;
    if (ObjectRecord* const objectRecord = tag->GetObjectRecord()) objectRecord->deleteTimer = ObjectRecord::kDeleteNow;
    Remove(*tag);
}

void NetTagMng::Clear() {
    perfectSync = false;
    monolithRecords.clear();
    tags_ = {};
}

void NetTagMng::SetDynamicParams(ObjectKey key, const DynamicParams& params) {
    CNetTag* const tag = FindByKey(key);
    if (!tag) return;

    NET_TAG& record = tag->record;
    if (record.state != TagState::Idle) {
        return FatalStop("１シミュレーションの間に、二回のビヘイビアパラメータ書き換えはバグ");
    }
    record.state = TagState::NetworkInput;
    record.pendingParams = params;
    record.paramsGiven = true;
}

CNetTag* NetTagMng::PostLocalCommand(const ZYN_COMMAND& command) {
    CNetTag* const tag = FindByKey(command.key);
    if (!tag || tag->record.localCommandState != LocalCommandState::None) return nullptr;
    tag->record.localMask = command.mask;
    tag->record.localValues = command.values;
    tag->record.localCommandState = LocalCommandState::Posted;
    return tag;
}

void NetTagMng::ResetStates() {
    ForEachTag([](NET_TAG& tag) {
        if (tag.state == TagState::Applied) tag.state = TagState::Idle;
        if (tag.localCommandState == LocalCommandState::Posted) tag.localCommandState = LocalCommandState::Due;
    });
}

void NetTagMng::ClearHitInfo(float dt) {
    ForEachTag([dt](NET_TAG& tag) {
        tag.contactBits.reset();
        tag.catchContacts = {};
        tag.holdContacts = {};
        AgeHitInfo(dt, tag);
        tag.onGround = false;
        tag.contactIds.clear();
        tag.contactVector = {};
    });
}

void NetTagMng::StepAll() {
    for (CNetTag* doll : tags_[ID_KEY_DOLL]) {
        DrawName(*doll);
        if (doll->Key().id != 0) EaseShownLife(doll->record);
    }
}

MatchResult NetTagMng::GetMatchResult(const CNetTag* own) const {
    const CWorldMngClient* const client = FindClientWorld();
    if (!client || !client->IsJoined() || !perfectSync) return MatchResult::Running;

    const CNetFrame& net = *FindNetFrame();
    return JudgeMatch(own, /*alone=*/net.HasHostWorld() && net.Params().lgcnt < 2);
}

MatchResult NetTagMng::JudgeMatch(const CNetTag* own, bool alone) const {
    int ownAlive = 0;
    int othersAlive = 0;
    for (const CNetTag* doll : tags_[ID_KEY_DOLL]) {
        if (IsLivingPlayer(doll->record)) ++(own && doll->Key() == own->Key() ? ownAlive : othersAlive);
    }
    if (ownAlive > 0) return !alone && ownAlive == 1 && othersAlive == 0 ? MatchResult::Won : MatchResult::Running;

    // In a contest, the last one standing has already won.
    const int neededToPlayOn = alone ? 1 : 2;
    return othersAlive >= neededToPlayOn ? MatchResult::LostOthersPlayOn : MatchResult::LostAndOver;
}

CNetTag* NetTagMng::TakeHitObstacle() {
    const CNetFrame* const net = FindNetFrame();
    if (!net || !net->HasHostWorld()) {
        FatalStop("サーバー専用命令です。NetTagMng_Client からは呼び出し出来ません");
        return nullptr;
    }
    for (CNetTag* obstacle : tags_[ID_KEY_OBSTACLE]) {
        NET_TAG& record = obstacle->record;
        if (!record.hitCheckFlag || !std::ranges::any_of(record.hits, &HIT_INFO::flag)) continue;
        record.hitCheckFlag = false;
        return obstacle;
    }
    return nullptr;
}

void NetTagMng::OnActionEffect(CNetTag& own, const CNetTag& target, float dt) {
    if (own.record.action == action_id::kGrabStart) {
        SetEffectTimer(own, ActionEffects::kDueNow);
    } else if (own.record.action == action_id::kGrabbing && own.GetObject()) {
        ActionTrail(own, ComputeCatchCenter(*own.GetObject(), /*single=*/false), target.record.currentParams.posA, dt);
    }
}

void NetTagMng::ActionTrail(CNetTag& own, const Vec3& from, const Vec3& to, float dt) {
    if (own.GetObject()) own.GetActionEffects().Trail(*own.GetObject(), from, to, dt);
}

void CreateNetTagMng() {
    gpNetTagMng = std::make_unique<NetTagMng>();
}

void DestroyNetTagMng() {
    gpNetTagMng.reset();
}

NetTagMng* GetNetTagMngChecked() {
    if (!gpNetTagMng) FatalStop("gpNetTagMng インスタンスの作成が遅い");
    return gpNetTagMng.get();
}

NetTagMng* FindNetTagMng() {
    return gpNetTagMng.get();
}

CNetTag* FindNetTag(ObjectKey key) {
    return gpNetTagMng ? gpNetTagMng->FindByKey(key) : nullptr;
}
