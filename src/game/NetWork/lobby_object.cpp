#include "game/NetWork/lobby_object.h"

#include <cstdio>

#include "game/messages/session_messages.h"
#include "netengine/host/host_messages.h"
#include "netengine/message/parser_abstract.h"

namespace {

constexpr int kHostPlace = 0;

constexpr MemberBit BitOf(std::ptrdiff_t place) {
    return MemberBit{1} << place;
}

}  // namespace

bool lobby_object::OnMessage(const orv_qsp::parser& message) {
    if (const auto header = ReadGameHeader(message)) return PassOn(message, *header);
    switch (message.id()) {
        case orv_qsp::message_id::kCloseNotice: std::printf("lobby_server / param_logout\n"); return true;
        case parser_session_create_request::kId: AnswerCreate(message); return true;
        case parser_session_login_request::kId: AnswerLogin(message); return true;
        default: return false;
    }
}

bool lobby_object::OnNotice(std::uint16_t relay, const orv_qsp::parser& notice) {
    if (notice.id() == orv_qsp::message_id::kContentsClosed) {
        const Connection closed = notice.read<orv_qsp::contents_value_body>().value;
        AnnounceClosed(closed);
        RemoveConnection(closed);
    } else if (notice.id() == orv_qsp::message_id::kShutdown) {
        // Anyone can link as a further relay.
        if (relay == host().first_session(orv_qsp::server_kind::relay)) host().shutdown();
    }
    return false;
}

std::optional<MemberBit> lobby_object::CreateSession(Connection connection, std::uint16_t room) {
    if (!sessions_.try_emplace(room, Places{connection}).second) return std::nullopt;
    return kHostBit;
}

std::optional<MemberBit> lobby_object::JoinSession(Connection connection, std::uint16_t room) {
    const auto session = sessions_.find(room);
    if (session == sessions_.end() || !session->second[kHostPlace]) return std::nullopt;
    Places& places = session->second;
    const auto place = std::find(places.begin(), places.end(), std::nullopt);
    if (place == places.end()) return std::nullopt;
    *place = connection;
    return BitOf(place - places.begin());
}

void lobby_object::RemoveConnection(Connection connection) {
    allowances_.erase(connection);
    for (auto& [room, places] : sessions_) {
        for (auto& place : places) {
            if (place == connection) place.reset();
        }
    }
    std::erase_if(sessions_, [](const auto& session) { return session.second == Places{}; });
}

bool lobby_object::PassOn(const orv_qsp::parser& message, const GAME_MSG_HEADER& header) {
    const auto session = sessions_.find(header.roomNumber);
    if (session == sessions_.end()) return false;
    const Places& places = session->second;
    const auto sender = std::find(places.begin(), places.end(), header.sessionValue);
    if (sender == places.end() || BitOf(sender - places.begin()) != header.senderBit) return false;
    if (header.senderBit != kHostBit && IsFlooding(message)) return true;

    for (int place = 0; place < kMaxMembers; ++place) {
        if ((header.receivers & BitOf(place)) != 0 && places[place]) {
            host().post_to_contents(*places[place], orv_qsp::parser_abstract::copy_of(message));
        }
    }
    return true;
}

/// The others read at the pace of their frames, and the host's step times would wait behind the flood.
bool lobby_object::IsFlooding(const orv_qsp::parser& message) {
    const auto sender = allowances_.try_emplace(message.value(), kMemberBurstBytes, kMemberBytesPerSecond).first;
    return !sender->second.spend(message.length());
}

void lobby_object::AnswerCreate(const orv_qsp::parser& request) {
    const Connection asker = request.value();
    if (const auto bit = CreateSession(asker, request.read<SessionRequest>().roomNumber)) {
        host().send_to_contents(asker, parser_session_create_ok::kId, MemberBitBody{*bit});
    } else {
        host().send_to_contents(asker, parser_session_create_ng::kId, SessionRefusal{SessionRefusal::kRefused});
    }
}

void lobby_object::AnswerLogin(const orv_qsp::parser& request) {
    const Connection asker = request.value();
    if (const auto bit = JoinSession(asker, request.read<SessionRequest>().roomNumber)) {
        host().send_to_contents(asker, parser_session_login_ok::kId, MEMBER_RECORD{.memberBit = *bit});
    } else {
        host().send_to_contents(asker, parser_session_login_ng::kId, SessionRefusal{SessionRefusal::kRefused});
    }
}

/// Everyone hears that the host has gone; of anyone else only the host does.
void lobby_object::AnnounceClosed(Connection connection) {
    for (const auto& [room, places] : sessions_) {
        for (int left = 0; left < kMaxMembers; ++left) {
            if (places[left] != connection) continue;
            const auto hearers = std::span(places).first(left == kHostPlace ? kMaxMembers : 1);
            for (const auto& hearer : hearers) {
                if (!hearer || hearer == connection) continue;
                host().send_to_contents(*hearer, parser_session_client_closed::kId, MemberBitBody{BitOf(left)});
            }
        }
    }
}
