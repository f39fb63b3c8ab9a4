#include "game/messages/client_game_parser.h"

#include "netengine/stream/fields.h"

std::optional<GAME_MSG_HEADER> ReadGameHeader(const orv_qsp::parser& message) {
    std::uint16_t id = 0;
    std::uint16_t length = 0;
    GAME_MSG_HEADER header;
    orv::field_reader in(message.message());
    in(id, length, header);
    if (!in.ok() || !IsGameMessageId(id)) return std::nullopt;
    return header;
}

const client_game_parser* client_game_parser::From(const orv_qsp::parser& message) {
    return dynamic_cast<const client_game_parser*>(&message);
}
