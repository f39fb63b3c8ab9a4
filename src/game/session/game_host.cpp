// The host's tick: receiving, stamping and keeping time.

#include "game/session/game_host.h"

#include "core/util/debug.h"
#include "game/messages/game_messages.h"
#include "netengine/client/client_protocol.h"
#include "platform/os/clock.h"

namespace {

constexpr int kCloseUpdates = 8;
constexpr std::uint32_t kCloseSleepMilliseconds = 10;

constexpr int kMaxStampLeadSteps = 4;

/// The host real time waits when this process's own world is that many seconds behind.
constexpr double kMaxLeadOverOwnWorld = 1.0;

constexpr float kSlowDownDrop = 0.06f;
constexpr float kMinTimeFactor = 0.1f;
constexpr float kRecoverySeconds = 12.0f;

constexpr std::uint32_t kEchoIntervalMs = 300;
constexpr std::uint32_t kEchoesUntilFade = 16;

/// The round trip, in steps, that one unit of stretch covers.
constexpr float kRoundTripPerStretch = 0.7f;
constexpr float kMaxStretch = 20.0f;

constexpr std::uint32_t kTicksPerRate = 60;

}  // namespace

game_host::game_host(orv_qsp::session& session, MemberBit ownBit, std::uint16_t roomNumber, int awaited,
                     std::uint32_t loginId, HostSurroundings& surroundings)
    : link_(session, roomNumber, orv::MemberCallback(this, &game_host::OnReceive)),
      surroundings_(surroundings),
      ownBit_(ownBit),
      loginId_(loginId),
      awaited_(awaited) {}

void game_host::Close() {
    link_.Close(kCloseUpdates, kCloseSleepMilliseconds);
}

void game_host::Tick(float seconds) {
    if (Session() == nullptr) return;
    if (seconds == kMeasureTick) seconds = meter_.Measure();
    Session()->protocol().update();
    if (rejoinRound_) roundSeconds_ += seconds;
    HandleJoiners(kStep);
    UpdateRealTime(timeFactor_ * seconds);
    SendEcho();
    ProcessClientSends(kStep, false);
    timeFactor_ = std::min(timeFactor_ + seconds / kRecoverySeconds, 1.0f);
    // The stamps, step times and echoes of this tick leave now, not after the next sleep.
    if (Session() != nullptr) Session()->protocol().flush();
}

float game_host::TickMeter::Measure() {
    const std::uint32_t now = platform::TickMilliseconds();
    const std::uint32_t previous = std::exchange(lastMs, now);
    if (previous == 0 || now <= previous) return 0.0f;

    sumMs += now - previous;
    if (++count == kTicksPerRate) {
        rate = 1000.0f * static_cast<float>(count) / static_cast<float>(sumMs);
        count = sumMs = 0;
    }
    return std::min(static_cast<float>(now - previous) * 0.001f, kStep);
}

void game_host::Send(MemberBit receivers, double stamp, std::uint16_t id, orv_qsp::in_param body) {
    link_.Send(ownBit_, receivers, stamp, id, body);
}

bool game_host::OnReceive(const orv_qsp::client_message_argument& argument) {
    const client_game_parser* game = client_game_parser::From(argument.message);
    if (game == nullptr) {
        OnSessionMessage(argument.message);
    } else if (!MayBeExecuted(*game)) {
        return false;
    } else if (game->queued()) {
        queues_[game->header().senderBit].Push(*game);
    } else {
        OnMessage(*game, kUnstamped, false);
    }
    return false;
}

void game_host::OnSessionMessage(const orv_qsp::parser& message) {
    if (message.id() == parser_session_logout_request::kId) logoutRequested_ = true;
    if (message.id() == parser_session_client_closed::kId) OnMemberClosed(message.read<MemberBitBody>().memberBit);
}

bool game_host::MayBeExecuted(const client_game_parser& message) const {
    const MemberBit sender = message.header().senderBit;
    if (awaited_ == kSinglePlayer && sender != ownBit_ && sender != surroundings_.OwnPlayerBit()) return false;
    switch (message.id()) {
        case parser_dynamic_param::kId: return false;
        case parser_ECHO::kId:
        case parser_from_session_leaveout::kId: return sender == ownBit_;
        default: return true;
    }
}

void game_host::ProcessClientSends(float step, bool rejoin) {
    if (Session() == nullptr) return;
    stampClock_ = std::max(stampClock_, lastStepTime_ + step);
    // Members' messages wait while the stamp clock is too far ahead, and everything waits while the host waits for
    // joiners; but a stamp clock too far ahead lets the creations and the rules run even then.
    const bool tooFarAhead = stampClock_ > lastStepTime_ + kMaxStampLeadSteps * double{step};
    if (!tooFarAhead && awaited_ > 0) return;
    RunBatches(step, rejoin, !tooFarAhead);
}

/// Each batch that sends something takes the next step.
void game_host::RunBatches(float step, bool rejoin, bool runMembers) {
    stampClock_ = std::max(stampClock_, lastStepTime_ + step);
    if (runMembers && ExecuteTransactions(rejoin)) stampClock_ += step;
    if (SendPendingCreations(stampClock_)) stampClock_ += step;
    if (surroundings_.StepRules(stampClock_, step)) stampClock_ += step;
}

bool game_host::ExecuteTransactions(bool rejoin) {
    bool anythingRan = false;
    for (auto& [member, queue] : queues_) {
        // A locked member's messages wait where they are. Dropped, they would take with them a join request that
        // came before this process's own client had the world, and that joiner would never be let in.
        if (queue.Locked()) continue;
        for (const auto& message : queue.TakeTransaction()) {
            OnMessage(*message, stampClock_, rejoin);
            anythingRan = true;
        }
    }
    return anythingRan;
}

void game_host::UpdateRealTime(float scaledSeconds) {
    if (!gameRunning_ || hostRealTime_ - surroundings_.WorldTime() >= kMaxLeadOverOwnWorld) return;
    hostRealTime_ += scaledSeconds;

    const std::optional<float> step = surroundings_.PhysicsStep();
    if (!step) return;
    UpdateStretch(*step);
    if (lastStepTime_ > hostRealTime_) {
        FatalStop("ホスト実時間の逆転現象。バグ");
        lastStepTime_ = hostRealTime_;
    }
    if (hostRealTime_ - lastStepTime_ > *step * stretch_) {
        SendStepTime();
        lastStepTime_ = hostRealTime_;
    }
}

void game_host::UpdateStretch(float step) {
    if (echoCount_ == 0) return;
    const float roundTrip = static_cast<float>(echoSumMs_) / static_cast<float>(echoCount_) * 0.001f;
    stretch_ = std::clamp(roundTrip / (kRoundTripPerStretch * step), 1.0f, kMaxStretch);
}

void game_host::SendStepTime() {
    if (gameRunning_) Send(JoinedMask(), kUnstamped, parser_STEP_TIME::kId, StepTime{hostRealTime_, stretch_});
}

void game_host::SlowDown() {
    timeFactor_ = std::max(timeFactor_ - kSlowDownDrop, kMinTimeFactor);
}

void game_host::SendEcho() {
    if (!gameRunning_) return;
    const std::uint32_t now = platform::TickMilliseconds();
    lastEchoMs_ = std::min(lastEchoMs_, now);
    if (now - lastEchoMs_ <= kEchoIntervalMs) return;
    Send(kHostBit, kUnstamped, parser_ECHO::kId, Echo{now});
    lastEchoMs_ = now;
}

void game_host::OnEcho(std::uint32_t sentMs) {
    if (!gameRunning_) return;
    const std::uint32_t now = platform::TickMilliseconds();
    if (now <= sentMs) {
        echoSumMs_ = echoCount_ = 0;
        return;
    }
    echoSumMs_ += now - sentMs;
    if (++echoCount_ == kEchoesUntilFade) {
        echoCount_ /= 2;
        echoSumMs_ /= 2;
    }
}
