#include "game/world/world_mng_host.h"

#include <algorithm>

#include "core/util/debug.h"
#include "game/messages/game_messages.h"
#include "game/npc/npc_manager.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/chat_notices.h"
#include "game/world/net_frame.h"
#include "game/world/process_surroundings.h"
#include "game/world/world_mng_client.h"
#include "ui2d/screens/pel_cmd_mng.h"
#include "ui2d/screens/wseq_impl.h"

namespace {

constexpr MemberBit kNoOwner = 0;
constexpr std::int32_t kDollLife = 100;
constexpr std::int32_t kObstacleLife = 9999;
constexpr float kStartHeading = 0.7853982f;

/// For the members in the order of their bits, behind the host's.
constexpr std::array<Vec3, 8> kStartPoints{
    {{0, -2, 5}, {5, -2, 5}, {5, -2, 0}, {5, -2, -5}, {0, -2, -5}, {-5, -2, -5}, {-5, -2, 0}, {-5, -2, 5}}};

Vec3 StartPointOf(MemberBit member) {
    const auto place = static_cast<std::size_t>(std::countr_zero(member >> 1));
    return place < kStartPoints.size() ? kStartPoints[place] : Vec3{};
}

DynamicParams PlacedAt(const Vec3& position, const Mat4& rotation, std::int32_t life) {
    DynamicParams params;
    params.fieldMask = param_bit::kPosition | param_bit::kRotation | param_bit::kLife;
    params.posA = params.posB = position;
    MatrixTranspose3(rotation, params.rotA);
    params.rotB = params.rotA;
    params.life = life;
    return params;
}

/// One number that is none would spread through every body that its object touches, in everybody's world.
bool IsFinite(const CommandValues& v) {
    const std::array numbers{v.direction.x, v.direction.y, v.direction.z, v.yaw,      v.speed,
                             v.turnRate,    v.sideSpeed,   v.exponent,    v.releaseAt};
    return std::ranges::all_of(numbers, [](float number) { return std::isfinite(number); });
}

}  // namespace

CWorldMngHost::CWorldMngHost(orv_qsp::session& session, MemberBit ownBit, std::uint16_t roomNumber, int awaited,
                             std::uint32_t loginId)
    : game_host(session, ownBit, roomNumber, awaited, loginId, ProcessSurroundings()) {}

void CWorldMngHost::OnMessage(const client_game_parser& message, double stamp, bool rejoin) {
    const MemberBit sender = message.header().senderBit;
    switch (message.id()) {
        case parser_join_game_request::kId:
            DebugTrace("param_join_game_request TimeStamp[%f] UserId %4x\n", stamp, sender);
            return SendWorld(sender, stamp, rejoin);
        case parser_leave_form_game_request::kId: return LetLeave(sender, stamp);
        case parser_from_session_leaveout::kId: {
            const MemberBit leaver = message.read<MemberBitBody>().memberBit;
            SendLogoutNotice(leaver);
            return LetLeave(leaver, stamp);
        }
        case parser_ZYN_COMMAND::kId: {
            const auto command = message.read<ZYN_COMMAND>();
            DebugTrace("param_ZYN_COMMAND TimeStamp[%f] SendUserId %4x->%4x[", stamp, sender, JoinedMask());
            if (MayCommand(sender, command)) Send(JoinedMask(), stamp, message.id(), command);
            return;
        }
        case parser_GLOBAL_CHAT::kId: return Send(JoinedMask(), stamp, message.id(), message.read<ChatText>());
        case parser_ECHO::kId: return OnEcho(message.read<Echo>().sentMs);
        case parser_PLEASE_SLOW_DOWN::kId:
            if (HasMember(sender)) SlowDown();
            return;
        case parser_STEP_TIME::kId:
            if (GameRunning()) SendStepTimeTo(sender);
            return;
        default: return;
    }
}

void CWorldMngHost::SendWorld(MemberBit joiner, double stamp, bool rejoin) {
    if (!HasMember(joiner)) AddMember(joiner, 0, {});
    Send(joiner, kUnstamped, parser_join_game_ok::kId, JoinGrant{Members().at(joiner).dollNumber});
    SendMemberDirectory(kUnstamped, joiner);
    SendExitAllDolls(stamp, joiner);
    SendExitCreatedObstacles(stamp, joiner);
    SendAllDolls(stamp, joiner);
    SendAllObstacles(stamp, joiner, rejoin);
    Send(joiner, stamp, parser_PERFECT_SYNC::kId, PerfectSync{1});
    SendStepTimeTo(joiner);
}

void CWorldMngHost::SendStepTimeTo(MemberBit receivers) {
    Send(receivers, kUnstamped, parser_STEP_TIME::kId, StepTime{HostRealTime(), Stretch()});
}

void CWorldMngHost::SendLogoutNotice(MemberBit leaver) {
    if (!HasMember(leaver)) return;
    Send(JoinedMask(), kUnstamped, parser_GLOBAL_CHAT::kId, ChatText::From(LogoutNotice(Members().at(leaver).name)));
}

void CWorldMngHost::LetLeave(MemberBit leaver, double stamp) {
    if (!HasMember(leaver)) return;
    const std::uint16_t doll = Members().at(leaver).dollNumber;
    RemoveMember(leaver);
    SendExitDoll(stamp, doll);
}

// The NPCs are steered by the client of this very process.
bool CWorldMngHost::MayCommand(MemberBit sender, const ZYN_COMMAND& command) const {
    if (!HasMember(sender) || !command.key.InRange() || !IsFinite(command.values)) return false;
    if (command.key.kind != ID_KEY_DOLL) return true;

    const std::optional<MemberBit> owner = OwnerOfDoll(command.key.id);
    return sender == (owner == kNoOwner ? ProcessSurroundings().OwnPlayerBit() : owner);
}

bool CWorldMngHost::AdmitJoiner(MemberBit member, const MemberName& name) {
    if (HasMember(member)) return false;
    CPelCmdMng* demo = gAutoDemoRunning ? gpPelInterface : nullptr;
    if (demo != nullptr) demo->GetAutoDemoStart();  // For its script and its camera: the doll starts where all do.

    const Created doll = CreateDoll(StartPointOf(member), kStartHeading, false, model_kind::kPlayer);
    if (!doll) return false;
    if (demo != nullptr) demo->RunAutoDemo(doll->key);
    RegisterDollImage(*doll, member);
    AddMember(member, static_cast<std::uint16_t>(doll->key.id), name);
    return true;
}

bool CWorldMngHost::SendPendingCreations(double stamp) {
    NetTagMng* tags = FindNetTagMng();
    if (tags == nullptr) return false;

    bool sent = false;
    while (const CNetTag* trigger = tags->TakeHitObstacle()) {
        const NET_TAG& request = trigger->record;
        if (const Created npc = CreateNpc(request.spawnPosition, request.spawnRotation.y, request.spawnModelKind)) {
            SendCameDoll(stamp, *npc);
            sent = true;
        }
    }
    return sent;
}

CWorldMngHost::Created CWorldMngHost::CreateDoll(const Vec3& position, float heading, bool npc,
                                                 std::int32_t modelKind) {
    if (FindNetTagMng() == nullptr) FatalStop("呼ばれるタイミングが早すぎた、今はそうなり得る");
    if (FindNetTagMng() == nullptr || FindClientWorld() == nullptr) {
        FatalStop("CreateDoll() 失敗");
        return std::nullopt;
    }
    const std::uint16_t id = AllocateDollId();
    if (id == 0) return std::nullopt;

    DynamicParams params = PlacedAt(position, Mat4::RotationY(heading), kDollLife);
    params.fieldMask |= param_bit::kMotionState | param_bit::kAction | param_bit::kMotionTime;
    params.motionState = motion_state::kIdle;
    params.action = action_id::kStand;
    return ObjectAnnouncement{{ID_KEY_DOLL, id}, params, npc, modelKind};
}

CWorldMngHost::Created CWorldMngHost::CreateNpc(const Vec3& position, float heading, std::int32_t modelKind) {
    const Created npc = CreateDoll(position, heading, true, modelKind);
    if (!npc) return std::nullopt;
    RegisterDollImage(*npc, kNoOwner);

    if (CWSeqImpl* sequence = GetWSeq()) {
        sequence->GetNpcManager().AddNpc(npc->key);
        FindClientWorld()->RaiseSendLimit();
    } else {
        FatalStop("NPC思考 作成失敗");
    }
    return npc;
}

CWorldMngHost::Created CWorldMngHost::RegisterNewObstacle(std::int32_t modelKind, const DynamicParams& params) {
    if (FindNetTagMng() == nullptr) {
        FatalStop("未だにNetTagMngが作成されてない？バグ");
        return std::nullopt;
    }
    const std::uint16_t id = AllocateObstacleId();
    if (id == 0) return std::nullopt;

    const ObjectAnnouncement obstacle{.key = {ID_KEY_OBSTACLE, id}, .params = params, .modelKind = modelKind};
    RegisterObstacleImage(obstacle);
    return obstacle;
}

CWorldMngHost::Created CWorldMngHost::CreateObstacle(double stamp, std::int32_t modelKind,
                                                     const DynamicParams& params) {
    const Created obstacle = RegisterNewObstacle(modelKind, params);
    if (obstacle) SendCameObstacle(stamp, *obstacle);
    return obstacle;
}

CWorldMngHost::Created CWorldMngHost::SpawnObstacle(double stamp, std::int32_t modelKind, const Vec3& position,
                                                    const Mat4& rotation, const ObstacleLook& look) {
    DynamicParams params = PlacedAt(position, rotation, kObstacleLife);
    const auto give = [&](auto& field, auto value, std::uint32_t bit) {
        if (value <= 0) return;
        field = value;
        params.fieldMask |= bit;
    };
    give(params.scale, look.scale, param_bit::kScale);
    give(params.mass, look.mass, param_bit::kMass);
    give(params.recordWord, look.recordWord, param_bit::kRecordWord);
    return CreateObstacle(stamp, modelKind, params);
}

CWorldMngHost::Created CWorldMngHost::SpawnObstacleEuler(double stamp, std::int32_t modelKind, const Vec3& position,
                                                         const Vec3& degrees, const ObstacleLook& look) {
    Mat4 rotation;
    MatrixRotationEulerDeg(rotation, degrees);
    return SpawnObstacle(stamp, modelKind, position, rotation, look);
}

CWorldMngHost::Created CWorldMngHost::ReplaceObstacle(double stamp, ObjectKey oldKey, std::int32_t modelKind,
                                                      float seconds) {
    const Created obstacle = RegisterNewObstacle(modelKind, {});
    if (!obstacle) return std::nullopt;
    EraseImage(oldKey);
    SendChangeObstacle(stamp, {.key = oldKey}, obstacle->key, modelKind, seconds);
    return obstacle;
}

void CWorldMngHost::SendExitDoll(double stamp, std::int32_t id) {
    if (id != 0) Send(JoinedMask(), stamp, parser_EXIT_ZYN_OBJECT::kId, ObjectKey{ID_KEY_DOLL, id});
}
