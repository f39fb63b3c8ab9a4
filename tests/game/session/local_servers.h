#pragma once

#include <gtest/gtest.h>

#include "game/NetWork/lobby_server.h"
#include "game/NetWork/relay_server.h"
#include "game/messages/session_messages.h"
#include "netengine/client/client_protocol.h"
#include "support/wait.h"

/// The in-process lobby and relay, on free loopback ports.
class LocalServers {
public:
    LocalServers() {
        lobby.listen = relay.listen = {"127.0.0.1", "0"};
        EXPECT_TRUE(StartLobbyServer(lobby) && lobby.WaitUntilStarted());
        relay.lobby = AddressOf(lobby);
        EXPECT_TRUE(StartRelayServer(relay) && relay.WaitUntilStarted());
    }

    static orv_qsp::endpoint AddressOf(const ServerThread& server) {
        return {"127.0.0.1", std::to_string(server.flags.Read().port)};
    }

    /// A ready session.
    orv_qsp::session& Connect(orv_qsp::client_protocol& protocol) const {
        orv_qsp::session& session = *protocol.create_session();
        EXPECT_TRUE(session.connect(AddressOf(relay).host, AddressOf(relay).port));
        EXPECT_TRUE(WaitUntil([&] {
            protocol.update();
            return session.status() == orv_qsp::session_status::ready;
        }));
        return session;
    }

    /// A ready session that has created the room.
    orv_qsp::session& ConnectAsHost(orv_qsp::client_protocol& protocol, std::uint16_t room) const {
        orv_qsp::session& session = Connect(protocol);
        bool created = false;
        SessionCreateMessages::regist(session);
        const auto callback = session.add_callback(orv::FunctionCallback<>(
            [&](const auto& argument) { return created = argument.message.id() == parser_session_create_ok::kId; }));
        session.send(parser_session_create_request::kId, SessionRequest{.roomNumber = room});
        EXPECT_TRUE(WaitUntil([&] {
            protocol.update();
            return created;
        }));
        session.remove_callback(callback);
        SessionCreateMessages::unregist(session);
        return session;
    }

    LobbyServerBlock lobby;
    RelayServerBlock relay;
};
