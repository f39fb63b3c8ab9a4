#include "game/command/global_chat.h"

#include "game/messages/game_messages.h"
#include "game/world/net_frame.h"
#include "game/world/world_mng_client.h"

void SendGlobalChat(std::u16string_view text) {
    if (CWorldMngClient* world = FindClientWorld()) world->Send(parser_GLOBAL_CHAT::kId, ChatText::From(text), false);
}
