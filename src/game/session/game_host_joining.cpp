// How members come and go.

#include "core/util/debug.h"
#include "game/messages/game_messages.h"
#include "game/session/game_host.h"

namespace {

/// As long as the relay waits for a client whose loop stands still.
constexpr float kRoundPatienceSeconds = 30.0f;
constexpr double kSecondsBetweenRounds = 5.0;

}  // namespace

bool game_host::HandleJoiners(float step) {
    if (Session() == nullptr) return false;
    const bool anyJoin = LockJoiningSenders();
    const bool mayHalt = !rejoinRound_ && hostRealTime_ >= nextRoundTime_ && surroundings_.HasPerfectSync();
    if (anyJoin && mayHalt) StartRejoinRound(step);
    if (awaited_ == 0) return true;

    if (rejoinRound_ && roundSeconds_ > kRoundPatienceSeconds) LeaveStragglersBehind();
    joiners_ = CountJoiners();
    if (EveryoneIsHere()) AdmitJoiners(step);
    return gameRunning_;
}

/// True when some member's request is complete. Half a request must not halt the game.
bool game_host::LockJoiningSenders() {
    bool anyComplete = false;
    for (auto& [member, queue] : queues_) {
        queue.SetLocked(queue.HasJoinRequest());
        if (queue.Locked()) DebugTrace("クライアント ID[%d] をロック\n", static_cast<int>(member));
        anyComplete = anyComplete || queue.FindJoinRequest();
    }
    return anyComplete;
}

void game_host::UnlockAllSenders() {
    for (auto& [member, queue] : queues_) queue.SetLocked(false);
}

void game_host::StartRejoinRound(float step) {
    rejoinRound_ = true;
    roundSeconds_ = 0.0f;
    gameRunning_ = false;
    awaited_ = 1;
    RemoveDepartedMembers();
    RefreshImages();
    SendRejoinRequest();
    stampClock_ += step;
}

/// One that answers after all comes in as a newcomer.
void game_host::LeaveStragglersBehind() {
    for (const auto& [member, entry] : MemberDirectory(members_)) {
        const auto queue = queues_.find(member);
        const bool answered = queue != queues_.end() && queue->second.FindJoinRequest();
        if (!answered && member != surroundings_.OwnPlayerBit()) RemoveMember(member);
    }
}

game_host::JoinerCounts game_host::CountJoiners() const {
    JoinerCounts counts;
    for (const auto& [member, queue] : queues_) {
        if (!queue.FindJoinRequest()) {
            ++counts.pending;
        } else if (rejoinRound_ && HasMember(member)) {
            ++counts.rejoiners;
        } else {
            ++counts.newcomers;
        }
    }
    return counts;
}

// Whoever started a rejoin round has either asked already or left again, so a round waits only for the old members.
bool game_host::EveryoneIsHere() const {
    if (rejoinRound_) return joiners_.rejoiners == std::ssize(members_);
    return joiners_.newcomers >= (awaited_ == kSinglePlayer ? 1 : awaited_);
}

void game_host::AdmitJoiners(float step) {
    if (awaited_ == kSinglePlayer && joiners_.newcomers != 1) FatalStop("lgcnt のバグ");
    if (joiners_.pending != 0) {
        DebugTrace("入場プロトコルの未送信or送信中のユーザーを[%d]人検出(次回の再入場処理に回る)\n", joiners_.pending);
    }
    DebugTrace("再入場者[%d]人　新規参加者[%d]人を検出)\n", joiners_.rejoiners, joiners_.newcomers);

    RemoveDepartedMembers();
    for (auto& [member, queue] : queues_) {
        if (const auto name = queue.FindJoinRequest()) AdmitJoiner(member, *name);
        queue.PurgeBeforeJoin();
    }
    awaited_ = std::min(awaited_, 0);

    // The join requests run however far the stamp clock is ahead: no step time is sent until they have.
    UnlockAllSenders();
    RunBatches(step, rejoinRound_, true);

    if (std::exchange(rejoinRound_, false)) nextRoundTime_ = hostRealTime_ + kSecondsBetweenRounds;
    stretch_ = timeFactor_ = 1.0f;
    echoCount_ = echoSumMs_ = 0;
    gameRunning_ = true;
}

void game_host::OnMemberClosed(MemberBit member) {
    // The next to log in gets the same bit, and must not inherit these messages.
    queues_.erase(member);
    if (!gameRunning_ || !HasMember(member)) return RemoveMember(member);

    // In a running game the leave goes through the host's own queue, to be stamped like everything else.
    departed_ |= member;
    Send(kHostBit, kUnstamped, parser_from_session_leaveout::kId, MemberBitBody{member});
    Send(kHostBit, kUnstamped, parser_TRANSUCTION_END::kId);
}

/// A leave that is still on its way when the game halts will never be executed.
void game_host::RemoveDepartedMembers() {
    for (MemberBit member = 1; member != 0; member <<= 1) {
        if ((departed_ & member) != 0) RemoveMember(member);
    }
    departed_ = 0;
}

void game_host::AddMember(MemberBit member, std::uint16_t dollNumber, const MemberName& name) {
    members_[member] = {member, dollNumber, name};
}

void game_host::RemoveMember(MemberBit member) {
    if (const auto entry = members_.extract(member)) dollImages_.erase(entry.mapped().dollNumber);
}

MemberBit game_host::JoinedMask() const {
    MemberBit mask = 0;
    for (const auto& [member, entry] : members_) mask |= member;
    return mask;
}

void game_host::SendRejoinRequest() {
    Send(JoinedMask(), kUnstamped, parser_REJOIN_OK::kId, RejoinRequest{hostRealTime_});
}

void game_host::SendMemberDirectory(double stamp, MemberBit receivers) {
    for (const auto& [member, entry] : members_) Send(receivers, stamp, parser_USER_DAT::kId, entry);
}
