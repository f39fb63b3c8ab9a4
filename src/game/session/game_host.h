#pragma once

#include <map>

#include "game/session/host_surroundings.h"
#include "game/session/member_directory.h"
#include "game/session/member_link.h"
#include "game/session/member_queue.h"

/// The authoritative side of a game session.
///
/// It keeps two clocks, in seconds. The *host real time* goes to the members as their step time. The *stamp clock*
/// runs one to four steps ahead of the last step time sent and dates the members' transactions, so that each reaches
/// every player before that player's world gets there.
///
/// Members are let in together. Someone who asks to join a running game starts a *rejoin round*: everybody joins
/// again and receives the same images of all objects, which makes the worlds equal. A member that does not
/// answer within 30 seconds is left behind, and the game runs for 5 seconds before the next round can halt it.
///
/// The derived class supplies the game's reactions. Everything runs on the thread of the host tick.
class game_host {
public:
    static constexpr float kStep = 1.0f / 33.0f;

    /// As the awaited number: a single-player run, which hears nobody but this process's own client.
    static constexpr int kSinglePlayer = -1;

    /// As the tick's seconds: measure them.
    static constexpr float kMeasureTick = -1.0f;

    /// Takes over the session that created the room. Its protocol must outlive this object or its `Close`.
    game_host(orv_qsp::session& session, MemberBit ownBit, std::uint16_t roomNumber, int awaited, std::uint32_t loginId,
              HostSurroundings& surroundings);
    virtual ~game_host() = default;

    /// Ends the session in good order, which takes up to 0.08 s.
    virtual void Close();

    /// One whole host tick: the protocol's update, the four steps below, and the time factor's recovery.
    void Tick(float seconds);

    /// Starts a rejoin round or admits the joiners when it is time. False while the game waits for them.
    bool HandleJoiners(float step);
    void UpdateRealTime(float scaledSeconds);
    void SendEcho();

    /// Executes one transaction of each member, all with one stamp, then the pending creations and the rules.
    void ProcessClientSends(float step, bool rejoin);

    /// One of our own echoes has come back.
    void OnEcho(std::uint32_t sentMs);

    /// A member cannot keep up: the host real time runs slower for a while.
    void SlowDown();

    // Members.
    bool HasMember(MemberBit member) const { return members_.contains(member); }
    void AddMember(MemberBit member, std::uint16_t dollNumber, const MemberName& name);

    /// Forgets the member's directory entry and its character's image.
    void RemoveMember(MemberBit member);
    const MemberDirectory& Members() const { return members_; }
    MemberBit JoinedMask() const;

    // Images: how each object is announced to a joining member.
    void RegisterDollImage(const ObjectAnnouncement& image, MemberBit owner);
    void RegisterObstacleImage(const ObjectAnnouncement& image);
    void RegisterUntrackedObstacles();
    void EraseImage(ObjectKey key);
    bool HasObstacleImage(std::int32_t id) const { return obstacleImages_.contains(id); }

    /// Replaces every image by its object's current state, and erases those whose object is gone.
    void RefreshImages();

    /// 0 for a computer-driven character; nothing for an unknown one.
    std::optional<MemberBit> OwnerOfDoll(std::int32_t id) const;

    // 0 when the ids are used up. Created obstacles are numbered from behind the stage's own.
    std::uint16_t AllocateDollId();
    std::uint16_t AllocateObstacleId();

    /// Queues a game message; any other id is a fatal stop.
    void Send(MemberBit receivers, double stamp, std::uint16_t id, orv_qsp::in_param body = {});

    // To all joined members.
    void SendStepTime();
    void SendRejoinRequest();
    void SendCameDoll(double stamp, const ObjectAnnouncement& image);
    void SendCameObstacle(double stamp, const ObjectAnnouncement& image);
    void SendChangeObstacle(double stamp, const ObjectAnnouncement& oldImage, ObjectKey newKey, std::int32_t modelKind,
                            float deleteTimer);

    // The world, for those who join. A first start announces the stage's elements as the stage file has them.
    void SendAllDolls(double stamp, MemberBit receivers);
    void SendAllObstacles(double stamp, MemberBit receivers, bool rejoin);
    void SendExitAllDolls(double stamp, MemberBit receivers);
    void SendExitCreatedObstacles(double stamp, MemberBit receivers);
    void SendMemberDirectory(double stamp, MemberBit receivers);

    /// Null after `Close`.
    orv_qsp::session* Session() const { return link_.Session(); }
    MemberBit OwnBit() const { return ownBit_; }
    std::uint32_t LoginId() const { return loginId_; }

    /// The server wants the host to log out.
    bool LogoutRequested() const { return logoutRequested_; }
    bool GameRunning() const { return gameRunning_; }

    /// How many new members the game waits for, and how many of them were there at the last tick.
    int Awaited() const { return awaited_; }
    int NewJoinerCount() const { return joiners_.newcomers; }

    double HostRealTime() const { return hostRealTime_; }
    double StampClock() const { return stampClock_; }

    /// Steps between two step-time messages, 1 to 20; it grows with the round trip to the server.
    float Stretch() const { return stretch_; }

    /// The rate of the host real time, 0.1 to 1.
    float TimeFactor() const { return timeFactor_; }

    /// Measured ticks per second.
    float TickRate() const { return meter_.rate; }

protected:
    /// Executes a message: a queued kind with the stamp clock, any other on arrival with `kUnstamped`. Echoes and
    /// leave notices come only from the host itself; whole parameter records never come.
    virtual void OnMessage(const client_game_parser& message, double stamp, bool rejoin) = 0;

    /// Announces the objects that wait to be created; true when there were any.
    virtual bool SendPendingCreations(double stamp) = 0;

    /// Gives a joiner its character and directory entry. Its join request is executed right afterwards.
    virtual bool AdmitJoiner(MemberBit /*member*/, const MemberName& /*name*/) { return false; }

private:
    struct JoinerCounts {
        int rejoiners = 0;
        int newcomers = 0;
        int pending = 0;
    };

    struct DollImage {
        MemberBit owner;
        ObjectAnnouncement image;
    };

    struct TickMeter {
        std::uint32_t lastMs = 0;
        std::uint32_t count = 0;
        std::uint32_t sumMs = 0;
        float rate = 0.0f;

        /// Seconds since the last call, at most one step.
        float Measure();
    };

    bool OnReceive(const orv_qsp::client_message_argument& argument);
    void OnSessionMessage(const orv_qsp::parser& message);
    bool MayBeExecuted(const client_game_parser& message) const;
    void RunBatches(float step, bool rejoin, bool runMembers);
    bool ExecuteTransactions(bool rejoin);
    void UpdateStretch(float step);

    void OnMemberClosed(MemberBit member);
    void RemoveDepartedMembers();
    bool LockJoiningSenders();
    void UnlockAllSenders();
    void StartRejoinRound(float step);
    void LeaveStragglersBehind();
    JoinerCounts CountJoiners() const;
    bool EveryoneIsHere() const;
    void AdmitJoiners(float step);

    MemberLink link_;
    HostSurroundings& surroundings_;
    MemberBit ownBit_;
    std::uint32_t loginId_;
    bool logoutRequested_ = false;
    bool gameRunning_ = false;

    double hostRealTime_ = 0.0;
    double lastStepTime_ = 0.0;
    double stampClock_ = 0.0;
    float stretch_ = 1.0f;
    float timeFactor_ = 1.0f;
    TickMeter meter_;
    std::uint32_t echoSumMs_ = 0;
    std::uint32_t echoCount_ = 0;
    std::uint32_t lastEchoMs_ = 0;

    std::map<MemberBit, MemberQueue> queues_;
    MemberDirectory members_;  ///< Nobody is added during a rejoin round, so these are the ones it waits for.
    MemberBit departed_ = 0;   ///< Members whose connection has closed since the last admission.
    int awaited_;
    bool rejoinRound_ = false;
    float roundSeconds_ = 0.0f;   ///< Of ticks since the latest round began.
    double nextRoundTime_ = 0.0;  ///< The host real time before which no round begins.
    JoinerCounts joiners_;

    std::map<std::int32_t, DollImage> dollImages_;
    std::map<std::int32_t, ObjectAnnouncement> obstacleImages_;
    std::uint16_t nextDollId_ = 2;
    std::uint16_t nextObstacleNumber_ = 1;
};
