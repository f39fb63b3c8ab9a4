#pragma once

#include <map>

#include "game/messages/game_bodies.h"

/// The members that have joined the game, in the order of their bits.
using MemberDirectory = std::map<MemberBit, MemberEntry>;
