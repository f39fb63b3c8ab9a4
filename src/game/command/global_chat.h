#pragma once

#include <string_view>

/// Sends a chat line to every player, this one included. It is cut to 1023 code units.
void SendGlobalChat(std::u16string_view text);
