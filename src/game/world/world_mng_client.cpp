#include "game/world/world_mng_client.h"

#include "core/app/zyn_kr_frame.h"
#include "core/util/debug.h"
#include "game/command/command_manager.h"
#include "game/messages/game_messages.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/chat_notices.h"
#include "game/world/net_frame.h"
#include "game/world/step_time.h"
#include "game/world/world_time_manager.h"
#include "physics/engine/zyn_environment.h"
#include "ui2d/screens/wseq_impl.h"

namespace {

// Seconds.
constexpr double kSlowDownLag = 0.15;
constexpr double kSlowDownInterval = 0.3;

/// Above this many waiting messages a world takes no more, well short of what its queue holds.
constexpr std::size_t kMostWaiting = 4000;

double HalfStep() {
    const zframe::ZynKrFrame* frame = GetZynKrFrame();
    const ZynEnvironment* world = frame != nullptr ? frame->GetWorld() : nullptr;
    return 0.5 * (world != nullptr ? world->TimeStep() : ZynEnvironment::kDefaultTimeStep);
}

/// A message is executed before the step that is nearest to its stamp.
double DueBefore() {
    return StepTimeNow() + HalfStep();
}

bool NpcsAreThinking() {
    const CWSeqImpl* sequence = GetWSeq();
    return sequence != nullptr && sequence->GetCommandManager().npcFlag;
}

void CreateObject(NetTagMng& tags, const ObjectAnnouncement& object, const MemberName* name) {
    if (!NetTagMng::CanCreate(object.key, object.modelKind)) return;
    tags.CreateTag(object.key, &object.params, object.npcFlag != 0, object.modelKind,
                   name != nullptr ? WideName(*name) : u"");
}

void ReplaceObject(NetTagMng& tags, const ObjectReplacement& change) {
    if (!change.oldKey.InRange() || !NetTagMng::CanCreate(change.newKey, change.modelKind)) return;
    tags.ReplaceTag(change.oldKey, change.newKey, change.deleteTimer, change.npcFlag != 0, change.modelKind);
}

void RemoveObject(NetTagMng& tags, ObjectKey key) {
    if (!key.InRange()) return;
    tags.RemoveAndRelease(key);
    jorDeleteScene_Object();
}

/// Puts the bodies into the same order in every player's world.
void Synchronise(NetTagMng& tags, PerfectSync sync) {
    const zframe::ZynKrFrame* frame = GetZynKrFrame();
    if (sync.rebuildPhysics != 0 && frame != nullptr && frame->GetWorld() != nullptr) frame->GetWorld()->Rebuild();
    tags.perfectSync = true;
}

}  // namespace

void CWorldMngClient::Request(std::uint16_t id, orv_qsp::in_param body) {
    const bool endsTransaction = id == parser_TRANSUCTION_END::kId;
    if (!endsTransaction && std::max(player_.queuedSinceEnd, npcs_.queuedSinceEnd) + 1 >= sendLimit_) {
        return FatalStop("クライアント発信規制により、送信は無効になる(拡張するか、制限数に留める事)");
    }
    if (Session() == nullptr) return;
    try {
        Send(id, body, true);
    } catch (const std::exception& error) {
        return FatalStop("%s", error.what());
    }
    if (!endsTransaction && IsQueuedKind(id)) ++(NpcsAreThinking() ? npcs_ : player_).queuedSinceEnd;
}

bool CWorldMngClient::IsQueuedKind(std::uint16_t id) const {
    const auto sample = Session()->create_parser(id);
    const client_game_parser* game = sample ? client_game_parser::From(*sample) : nullptr;
    return game != nullptr && game->queued();
}

void CWorldMngClient::SendTransactionEnd() {
    if (player_.queuedSinceEnd == 0 && npcs_.queuedSinceEnd == 0) return;
    const WorldTimeManager* time = GetWorldTimeManager();
    if (time == nullptr) return;

    Request(parser_TRANSUCTION_END::kId);
    for (Sender* sender : {&player_, &npcs_}) {
        if (std::exchange(sender->queuedSinceEnd, 0) != 0) sender->lastEndTime = time->GetTime();
    }
}

void CWorldMngClient::CheckSlowDown() {
    const WorldTimeManager* time = GetWorldTimeManager();
    if (time == nullptr) return;
    const double now = time->GetTime();
    const double lag = now - StepTimeNow();
    if (lag < 0.0) return FatalStop("クライアント時間を追い越しありえないバグ");
    if (lag <= kSlowDownLag) return;

    if (now < lastSlowDownTime_) {
        FatalStop("時間逆転現象バグ");
        lastSlowDownTime_ = now;
    }
    if (now - lastSlowDownTime_ > kSlowDownInterval) {
        lastSlowDownTime_ = now;
        Request(parser_PLEASE_SLOW_DOWN::kId, SlowDownRequest{lag});
    }
}

void CWorldMngClient::OnStepTime(double hostTime, float stretch) {
    const bool first = !std::exchange(timeStarted_, true);
    const bool networked = !IsSinglePlayerRun();
    WorldTimeManager* time = GetWorldTimeManager();
    if (time == nullptr) return;

    if (first || networked) time->SetTarget(hostTime, stretch);
    if (!first) return;
    time->SetTime(hostTime);
    if (zframe::ZynKrFrame* frame = GetZynKrFrame()) frame->SetStepTime(hostTime);
    if (CWSeqImpl* sequence = GetWSeq(); sequence != nullptr && networked) sequence->OpenChatWindow();
}

void CWorldMngClient::OnJoinAccepted() {
    if (zframe::ZynKrFrame* frame = GetZynKrFrame()) frame->SetStepTime(0.0);
}

void CWorldMngClient::OnReceive(const client_game_parser& message) {
    // Chat comes from any member, and too much of it must not end the game.
    if (!received_.Push(message) && message.id() != parser_GLOBAL_CHAT::kId) {
        FatalStop("登録失敗 RECV_PACKET_INDEX_MAXSIZEを増やすしかない");
    }
}

// Stamps lead the step times by only a few steps, so a running world can always work off that many.
bool CWorldMngClient::IsSwamped() const {
    return timeStarted_ && received_.Count() > kMostWaiting;
}

int CWorldMngClient::CountDue(bool immediateOnly) const {
    return static_cast<int>(immediateOnly ? received_.CountUnstamped() : received_.CountStampedBefore(DueBefore()));
}

bool CWorldMngClient::ExecuteQueued(bool immediateOnly) {
    const ReceiveQueue::Message message =
        immediateOnly ? received_.TakeUnstamped() : received_.TakeStampedBefore(DueBefore());
    if (message) ExecuteMessage(*message);
    return message != nullptr;
}

void CWorldMngClient::ExecuteMessage(const client_game_parser& message) {
    switch (message.id()) {
        case parser_REJOIN_OK::kId: return Rejoin();
        case parser_USER_DAT::kId: return AddMember(message.read<MemberEntry>());
        case parser_leave_form_game_ok::kId: return EndSession();
        case parser_leave_form_game_ng::kId: return;
        case parser_GLOBAL_CHAT::kId: return AddChatLine(message.header().senderBit, message.read<ChatText>().Text());
        case parser_STEP_TIME::kId: {
            const auto step = message.read<StepTime>();
            return OnStepTime(step.time, step.stretch);
        }
        default: return ExecuteOnObjects(message);
    }
}

void CWorldMngClient::ExecuteOnObjects(const client_game_parser& message) {
    NetTagMng* tags = FindNetTagMng();
    if (tags == nullptr) return FatalStop("NetTagMng() が既にない");

    switch (message.id()) {
        case parser_came_zyn_object::kId: {
            const auto object = message.read<ObjectAnnouncement>();
            const bool isDoll = object.key.kind == ID_KEY_DOLL;
            return CreateObject(*tags, object,
                                isDoll ? FindNameByDoll(static_cast<std::uint16_t>(object.key.id)) : nullptr);
        }
        case parser_dynamic_param::kId: {
            if (message.header().stamp < StepTimeNow() - HalfStep()) {
                DebugTrace("警告：クライアント時間が先行している（再現性悪化）");
            }
            const auto object = message.read<ObjectParams>();
            if (object.key.InRange()) tags->SetDynamicParams(object.key, object.params);
            return;
        }
        case parser_change_zyn_object::kId: return ReplaceObject(*tags, message.read<ObjectReplacement>());
        case parser_ZYN_COMMAND::kId: return tags->ReceiveCommand(message.read<ZYN_COMMAND>());
        case parser_EXIT_ZYN_OBJECT::kId: return RemoveObject(*tags, message.read<ObjectKey>());
        case parser_PERFECT_SYNC::kId: return Synchronise(*tags, message.read<PerfectSync>());
        default: FatalStop("謎のメッセージ？(バグではないが、一応応答メッセージを知るために書いた方がよいかも？)");
    }
}

void CWorldMngClient::Rejoin() {
    if (zframe::ZynKrFrame* frame = GetZynKrFrame()) {
        frame->DeleteScene(true);
        frame->SceneCreate(true);
    }
    timeStarted_ = false;
    RestartJoin();
    ClearQueues();
    DebugTrace("step[%f] クライアントキューをクリア。再入場処理開始\n", StepTimeNow());
}

void CWorldMngClient::AddMember(const MemberEntry& member) {
    messageLog_ += LoginNotice(member.name);
    SetMember(member.memberBit, member.dollNumber, member.name);
}

void CWorldMngClient::AddChatLine(MemberBit sender, std::u16string_view text) {
    const MemberName* name = FindNameByMember(sender);
    // Added as a line of its own: a line that replaced the log would take with it whatever the chat window has not
    // read yet, such as the first of two lines that came between two of its reads.
    if (!messageLog_.empty()) messageLog_ += u'\n';
    messageLog_ += name != nullptr ? WideName(*name) : u"---";
    messageLog_ += u'：';
    messageLog_ += text;
}

double CWorldMngClient::CurrentStepTime() const {
    return StepTimeNow();
}

void CWorldMngClient::OnAnnounce(std::string_view text) {
    messageLog_ += AnnouncementNotice(text);
}
