#pragma once

#include "game/session/member_directory.h"
#include "game/session/member_link.h"

/// The client side of a game session: logs in to the room, asks the host to be let in, sends game messages and hands
/// the received ones to the derived class. It belongs to the thread that updates its session's protocol.
class game_client {
public:
    enum class JoinStep { LogIn = 0, AwaitLogin = 1, RequestJoin = 2, AwaitJoin = 3, Joined = 4 };

    /// Takes a ready session over. Its protocol must outlive this object or its `Close`.
    game_client(orv_qsp::session& session, std::uint16_t roomNumber, std::uint32_t loginId);
    virtual ~game_client() = default;

    /// Once a frame: takes the next step of joining, and notices a lost connection.
    void UpdateJoin();

    /// Makes the next `UpdateJoin` ask the host to be let in again.
    void RestartJoin() { joinStep_ = JoinStep::RequestJoin; }

    /// Sends an unstamped game message to the host, or else to every other member and this one.
    void Send(std::uint16_t id, orv_qsp::in_param body, bool toHost);

    /// Ends the session in good order, which takes up to 0.16 s.
    virtual void Close();

    void SetMember(MemberBit memberBit, std::uint16_t dollNumber, const MemberName& name);

    // Null when there is no such member.
    const MemberName* FindNameByDoll(std::uint16_t dollNumber) const;
    const MemberName* FindNameByMember(MemberBit memberBit) const;

    /// Null after `Close`.
    orv_qsp::session* Session() const { return link_.Session(); }
    JoinStep CurrentJoinStep() const { return joinStep_; }
    MemberBit OwnBit() const { return memberBit_; }

    /// The id of the player's character, once the host has let us in.
    std::uint16_t DollNumber() const { return dollNumber_; }
    bool JoinOk() const { return joinOk_; }

    /// False for good once the login or the join was refused, or the game left.
    bool SessionAlive() const { return sessionAlive_; }

    /// The host has gone, or the connection is lost.
    bool RejoinRequested() const { return rejoinRequested_; }

    /// The server wants this member to log out.
    bool LogoutRequested() const { return logoutRequested_; }

protected:
    /// A game message of the host, or a member's unstamped chat. It lasts only for the call.
    virtual void OnReceive(const client_game_parser& message) = 0;

    /// Asked before each received message. While it is false, the messages wait unread in the connection.
    virtual bool MayTakeMessage() const { return true; }

    /// The host has let us in: the simulation's step time starts again from 0.
    virtual void OnJoinAccepted() {}

    /// A line from the server, in code page 932.
    virtual void OnAnnounce(std::string_view /*text*/) {}

    /// How far the simulation has got, in seconds, for the traces.
    virtual double CurrentStepTime() const { return 0.0; }

    void EndSession() { sessionAlive_ = false; }

private:
    bool OnMessage(const orv_qsp::client_message_argument& argument);
    bool OnSessionMessage(const orv_qsp::parser& message);
    bool OnGameMessage(const client_game_parser& message);

    MemberLink link_;
    std::uint32_t loginId_;
    MemberBit memberBit_ = 0;
    MemberName name_{};
    std::uint16_t dollNumber_ = 0;
    JoinStep joinStep_ = JoinStep::LogIn;
    bool joinOk_ = false;
    bool sessionAlive_ = true;
    bool rejoinRequested_ = false;
    bool logoutRequested_ = false;
    MemberDirectory members_;
};
