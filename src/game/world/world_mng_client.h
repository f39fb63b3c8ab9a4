#pragma once

#include <string>
#include <utility>

#include "game/session/game_client.h"
#include "game/world/receive_queue.h"

/// This program's place in the lockstep: it sends the player's requests to the host, and executes the host's messages
/// when the local simulation reaches their stamps. Nothing acts on the world before it has come back stamped.
///
/// The requests of one frame form a *transaction*, which the host executes as a whole.
class CWorldMngClient final : public game_client {
public:
    /// Requests in one transaction, its end included; every NPC adds as many again.
    static constexpr int kSendLimit = 15;

    using game_client::game_client;

    /// The first step time has come: the world runs.
    bool IsJoined() const { return timeStarted_; }

    /// Sends a game message to the host. Reaching the send limit in one frame is a fatal stop.
    void Request(std::uint16_t id, orv_qsp::in_param body = {});
    void RaiseSendLimit() { sendLimit_ += kSendLimit; }

    /// Once a frame, after its requests.
    void SendTransactionEnd();

    // The world time at which the last transaction with requests of the player, or of an NPC, was closed.
    double LastEndTime() const { return player_.lastEndTime; }
    double LastNpcEndTime() const { return npcs_.lastEndTime; }

    /// Once a frame in a networked run: asks the host to slow down when the simulation cannot keep up.
    void CheckSlowDown();
    void OnStepTime(double hostTime, float stretch);

    /// The world is so far behind, as after a pause, that it must catch up before it takes another message. Until
    /// then the rest wait unread in the connection, however many arrived in one read, so the queue never overflows.
    bool IsSwamped() const;

    /// Every received message that has not been executed yet.
    std::size_t CountWaiting() const { return received_.Count(); }

    /// The unstamped messages, or else the stamped ones that are due before the next step.
    int CountDue(bool immediateOnly) const;

    /// Executes the first of those; false when there was none.
    bool ExecuteQueued(bool immediateOnly);
    void ExecuteImmediate() { ExecuteQueued(true); }
    void ClearQueues() { received_.Clear(); }

    /// The chat lines, login notices and announcements since the last call, with the text's colour codes.
    std::u16string TakeMessageLog() { return std::exchange(messageLog_, {}); }

private:
    /// One source of requests.
    struct Sender {
        int queuedSinceEnd = 0;
        double lastEndTime = 0.0;
    };

    void OnReceive(const client_game_parser& message) override;
    bool MayTakeMessage() const override { return !IsSwamped(); }
    void OnJoinAccepted() override;
    void OnAnnounce(std::string_view text) override;
    double CurrentStepTime() const override;

    bool IsQueuedKind(std::uint16_t id) const;
    void ExecuteMessage(const client_game_parser& message);
    void ExecuteOnObjects(const client_game_parser& message);
    void Rejoin();
    void AddMember(const MemberEntry& member);
    void AddChatLine(MemberBit sender, std::u16string_view text);

    bool timeStarted_ = false;
    Sender player_;
    Sender npcs_;
    int sendLimit_ = kSendLimit;
    double lastSlowDownTime_ = 0.0;
    ReceiveQueue received_;
    std::u16string messageLog_;
};
