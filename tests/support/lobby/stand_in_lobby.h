#pragma once

#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/NetWork/lobby_object.h"
#include "lobby/messages/messages.h"

namespace test {

/// The logic of a lobby server: users, rooms and chat on top of the game sessions that `lobby_object` keeps.
/// Any name logs in with any password. Texts are UTF-8. Apart from `Post`, only the server's thread may use it.
class StandInLobby final : public lobby_object {
public:
    struct User {
        Connection connection = 0;
        int loginId = 0;
        std::string name;
        int room = lobby::kNoRoom;
        lobby::MemberPhase phase = lobby::MemberPhase::Idle;
        std::optional<Connection> game;
    };

    struct Room {
        int number = 0;
        std::string title;
        std::string description;
        std::string password;
        std::uint16_t maxMembers = 0;
        std::vector<int> members;  ///< Login ids, the owner's first.
        bool running = false;

        int Owner() const { return members.front(); }
    };

    using lobby_object::lobby_object;

    /// Has the server's thread run the job. Any thread may call this.
    void Post(std::packaged_task<void()> job);

    /// By login id.
    const std::map<int, User>& Users() const { return users_; }
    const std::map<int, Room>& Rooms() const { return rooms_; }

    /// The latest lobby messages from the clients, whole and oldest first, without the periodic status requests.
    const std::deque<std::vector<std::uint8_t>>& Requests() const { return requests_; }
    /// The periodic status requests, from anybody.
    int StatusRequests() const { return statusRequests_; }

    /// Each call refuses one more login.
    void RefuseLogin(int result, const std::string& information = "");

    /// To everybody who is logged in.
    template <class Message>
    void Broadcast(const typename Message::body_type& payload) {
        for (const auto& [id, user] : users_) Send<Message>(user.connection, payload);
    }
    /// The same for a payload that need not be well formed.
    void BroadcastBytes(std::uint16_t id, const std::vector<std::uint8_t>& payload);

    bool OnMessage(const orv_qsp::parser& message) override;
    bool OnNotice(std::uint16_t sessionNumber, const orv_qsp::parser& notice) override;
    void Poll() override;

private:
    template <class Message>
    void Send(Connection to, const typename Message::body_type& payload) {
        host().send_to_contents(to, Message::kId, payload);
    }

    template <class Message>
    void SendToRoom(const Room& room, const typename Message::body_type& payload) {
        for (const int member : room.members) Send<Message>(users_.at(member).connection, payload);
    }

    static lobby::session_member RecordOf(const User& user);
    User* UserAt(Connection connection);
    Room* FindRoom(int number);

    // Users.
    void OnLobbyMessage(const orv_qsp::parser& message);
    void OnUserMessage(User& user, const orv_qsp::parser& message);
    void Remember(const orv_qsp::parser& request);
    void Login(Connection connection, const lobby::req_login& request);
    void Logout(User& user);
    void Chat(const User& user, lobby::req_chat line);
    void SendStatus(const User& user, lobby::StatusQuery query);
    void SendUserList(const User& user);

    // Rooms.
    lobby::send_session_list RecordOf(const Room& room) const;
    void Publish(const Room& room) { Broadcast<lobby::parser_send_session_list>(RecordOf(room)); }
    void Announce(const Room& room, lobby::MemberNotice kind, const User& user);
    void SendRoomList(const User& user);
    void Create(User& user, const lobby::req_create_session& request);
    void Join(User& user, const lobby::req_join_session& request);
    void Leave(User& user, int number);
    void Delete(User& user, int number);
    void TakeOutOfRoom(User& user);
    void RemoveRoom(Room& room);
    void EndStay(User& user);

    // Games.
    void OnLaunch(User& user);
    void OnGameCreate(const orv_qsp::parser& request);
    void OnGameLogin(const orv_qsp::parser& request);
    void OnGameClosed(Connection game);
    User* PlayerOf(const orv_qsp::parser& request);
    void SetPhase(User& user, lobby::MemberPhase phase, lobby::MemberNotice notice);

    std::map<int, User> users_;
    std::map<int, Room> rooms_;
    int lastLoginId_ = 0;
    std::uint16_t lastRoomNumber_ = 0;
    std::deque<lobby::res_login> loginRefusals_;
    std::deque<std::vector<std::uint8_t>> requests_;
    int statusRequests_ = 0;

    std::mutex jobsLock_;
    std::vector<std::packaged_task<void()>> jobs_;
};

}  // namespace test
