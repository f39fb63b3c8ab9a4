#pragma once

#include <gmock/gmock.h>

#include <cstdlib>
#include <list>

#include "lobby/app/lobby_desk.h"
#include "lobby/fake_game.h"
#include "support/hex_bytes.h"
#include "support/lobby/stand_in_lobby_server.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace lobby {

/// A whole lobby client, with a record in place of its windows and a script in place of its player.
class Client final : public Prompts, public MainView {
public:
    Client(const std::string& port, const std::string& name) : account{name, "pw"} {
        folder.Write("roomdesk.ini", "server_addr = 127.0.0.1\nserver_port = " + port + "\n");
        InstallFakeGame(folder.Path());
        app.LoadSettings();
        desk.emplace(app, *this);
    }

    const Panel& panel() const { return desk->GetPanel(); }
    qsp_proxy& session() { return app.Session(); }

    void Select(int room) {
        selected = room;
        desk->OnRoomSelectionChanged();
    }

    // The script.
    Account account;
    NewRoom newRoom{"部屋", "説明", 3, ""};
    std::string roomPassword;
    bool agrees = true;
    Options options;
    Colour colour = 0;
    std::function<void()> underPrompt = [] {};

    // The record.
    std::vector<std::string> boxes;
    std::optional<RoomPrompt> roomPrompt;
    std::vector<std::string> global;
    std::vector<std::string> roomChat;
    std::optional<int> selected;
    int loginRequests = 0;
    bool ended = false;

    TempDir folder;
    CLobbyClientApp app{folder.Path(), *this};
    std::optional<LobbyDesk> desk;

private:
    void Box(const std::string& text) {
        boxes.push_back(text);
        underPrompt();
    }

    void ShowMessage(const std::string& text, MessageIcon) override { Box(text); }
    void ShowNotice(const std::string& notice) override { Box("notice: " + notice); }
    bool Confirm(const std::string& question) override {
        Box(question);
        return agrees;
    }
    std::optional<Account> AskLogin(const std::string&) override { return account; }
    std::optional<NewRoom> AskNewRoom() override { return newRoom; }
    std::optional<std::string> ShowRoomInfo(const RoomPrompt& prompt) override {
        roomPrompt = prompt;
        underPrompt();
        return agrees && prompt.okEnabled ? std::optional(roomPassword) : std::nullopt;
    }
    std::optional<Options> AskOptions(const Options&) override { return options; }
    std::optional<Colour> AskColour(Colour) override { return colour; }

    void PanelChanged() override {}
    void ShowRoom(const Room&) override {}
    void RemoveRoom(int) override {}
    void ClearRooms() override {}
    std::optional<int> SelectedRoom() const override { return selected; }
    void ClearRoomSelection() override { selected.reset(); }
    void AddChatLine(Channel list, const ListLine& line) override {
        (list == Channel::Global ? global : roomChat).push_back(line.text);
    }
    void PostLoginRequest() override { ++loginRequests; }
    void End() override { ended = true; }
};

/// Clients of one stand-in server.
class DeskRig : public testing::Test {
protected:
    DeskRig() { setenv("XDG_RUNTIME_DIR", locks.Path().c_str(), 1); }

    [[nodiscard]] bool PollUntil(const std::function<bool()>& condition) {
        return WaitUntil([&] {
            for (Client& client : clients) client.session().Poll();
            return condition();
        });
    }

    Client& NewClient(const std::string& name) { return clients.emplace_back(server.Port(), name); }

    Client& LoggedIn(const std::string& name) {
        Client& client = NewClient(name);
        client.desk->Login();
        EXPECT_TRUE(PollUntil([&] { return client.session().IsLoggedIn(); }));
        Settle();
        client.global.clear();
        return client;
    }

    /// Returns when the server has dealt with all that the clients have sent, and they with all its answers.
    void Settle() {
        // A line comes back behind everything before it. The second round collects what the first one caused.
        for (int round = 0; round < 2; ++round) {
            for (Client& client : clients) {
                if (!client.session().IsLoggedIn() || client.ended) continue;
                client.session().SendChatOrCommand(Channel::Global, "/serverinfo", 0);
                ASSERT_TRUE(
                    PollUntil([&] { return std::ranges::count(client.global, "Server Statistics ----------") > 0; }));
                const auto statistics = std::ranges::find(client.global, "Server Statistics ----------");
                client.global.erase(statistics, statistics + 6);
            }
        }
    }

    /// Room 1, with the owner and the member in it.
    void FormRoom(Client& owner, Client& member) {
        owner.desk->CreateOrDeleteRoom();
        Settle();
        member.Select(1);
        member.desk->JoinOrShowRoom();
        Settle();
    }

    template <class Message>
    void Push(const typename Message::body_type& payload) {
        server.Call([&](test::StandInLobby& lobby) { lobby.Broadcast<Message>(payload); });
    }

    void PushBytes(std::uint16_t id, const Bytes& payload) {
        server.Call([&](test::StandInLobby& lobby) { lobby.BroadcastBytes(id, payload); });
    }

    /// The requests of that id that the server has received, whole.
    std::vector<Bytes> Requests(std::uint16_t id) {
        std::vector<Bytes> found;
        for (const Bytes& request : server.Call([](test::StandInLobby& lobby) { return lobby.Requests(); })) {
            if (orv::peek<std::uint16_t>(request, 0) == id) found.push_back(request);
        }
        return found;
    }

    TempDir locks;
    test::StandInLobbyServer server;
    std::list<Client> clients;
};

}  // namespace lobby
