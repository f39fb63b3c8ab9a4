#pragma once

// The messages that the members of a game session exchange.
//
//     switch (message.id()) {
//         case parser_STEP_TIME::kId: Follow(message.read<StepTime>()); break;

#include "game/messages/client_game_parser.h"
#include "game/messages/game_bodies.h"
#include "game/messages/session_messages.h"

enum class HostHandling { OnArrival, Queued };

template <std::uint16_t Id, class Body, HostHandling Handling, class Storage>
class GameMessage final : public orv_qsp::typed_message<Id, Body, Storage> {
public:
    bool build(const GAME_MSG_HEADER& header, orv_qsp::in_param body) override {
        return this->compose_message(body, header);
    }
    std::size_t max_body_size() const override { return sizeof(Body); }
    bool queued() const override { return Handling == HostHandling::Queued; }

    std::unique_ptr<client_game_parser> clone() const override {
        auto copy = std::make_unique<GameMessage>();
        this->copy_to(*copy);
        return copy;
    }
};

template <std::uint16_t Id, class Body, HostHandling Handling>
using FixedGameMessage =
    GameMessage<Id, Body, Handling,
                orv_qsp::inline_storage<client_game_parser, GAME_MSG_HEADER::kWireSize + sizeof(Body)>>;

template <std::uint16_t Id, class Body, HostHandling Handling>
using VariableGameMessage = GameMessage<Id, Body, Handling, orv_qsp::stream_storage<client_game_parser>>;

// Joining and leaving.
using parser_join_game_request = FixedGameMessage<0xD000, JoinRequest, HostHandling::Queued>;
using parser_join_game_ok = FixedGameMessage<0xD001, JoinGrant, HostHandling::OnArrival>;
using parser_join_game_ng = FixedGameMessage<0xD002, orv_qsp::no_body, HostHandling::OnArrival>;
using parser_REJOIN_OK = FixedGameMessage<0xD013, RejoinRequest, HostHandling::OnArrival>;
using parser_USER_DAT = FixedGameMessage<0xD015, MemberEntry, HostHandling::OnArrival>;
using parser_from_session_leaveout = FixedGameMessage<0xD016, MemberBitBody, HostHandling::Queued>;
using parser_leave_form_game_request = FixedGameMessage<0xD030, orv_qsp::no_body, HostHandling::Queued>;
using parser_leave_form_game_ok = FixedGameMessage<0xD031, orv_qsp::no_body, HostHandling::OnArrival>;
using parser_leave_form_game_ng = FixedGameMessage<0xD032, orv_qsp::no_body, HostHandling::OnArrival>;
using parser_PERFECT_SYNC = FixedGameMessage<0xD090, PerfectSync, HostHandling::Queued>;

// Objects and commands.
using parser_came_zyn_object = VariableGameMessage<0xD010, ObjectAnnouncement, HostHandling::Queued>;
using parser_change_zyn_object = FixedGameMessage<0xD011, ObjectReplacement, HostHandling::Queued>;
using parser_dynamic_param = FixedGameMessage<0xD020, ObjectParams, HostHandling::Queued>;
using parser_ZYN_COMMAND = VariableGameMessage<0xD040, ZYN_COMMAND, HostHandling::Queued>;
using parser_TRANSUCTION_END = FixedGameMessage<0xD050, TransactionEnd, HostHandling::Queued>;
using parser_EXIT_ZYN_OBJECT = FixedGameMessage<0xD060, ObjectKey, HostHandling::Queued>;

// Time and talk.
using parser_PLEASE_SLOW_DOWN = FixedGameMessage<0xD012, SlowDownRequest, HostHandling::OnArrival>;
using parser_ECHO = FixedGameMessage<0xD014, Echo, HostHandling::OnArrival>;
using parser_STEP_TIME = FixedGameMessage<0xD070, StepTime, HostHandling::OnArrival>;
using parser_GLOBAL_CHAT = FixedGameMessage<0xD080, ChatText, HostHandling::OnArrival>;

using GameMessages =
    orv_qsp::message_set<parser_join_game_request, parser_join_game_ok, parser_join_game_ng, parser_came_zyn_object,
                         parser_change_zyn_object, parser_dynamic_param, parser_leave_form_game_request,
                         parser_leave_form_game_ok, parser_leave_form_game_ng, parser_EXIT_ZYN_OBJECT,
                         parser_GLOBAL_CHAT, parser_STEP_TIME, parser_TRANSUCTION_END, parser_ZYN_COMMAND,
                         parser_PERFECT_SYNC, parser_PLEASE_SLOW_DOWN, parser_REJOIN_OK, parser_ECHO, parser_USER_DAT,
                         parser_from_session_leaveout>;
