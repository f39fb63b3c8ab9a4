#pragma once

// The lines that the game itself adds to the chat, each in its colour.

#include <string>

#include "game/messages/member.h"

std::u16string WideName(const MemberName& name);

std::u16string LoginNotice(const MemberName& name);
std::u16string LogoutNotice(const MemberName& name);

/// From the server, in code page 932.
std::u16string AnnouncementNotice(std::string_view text);
