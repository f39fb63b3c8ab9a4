#pragma once

// The commands that a character's grab and throw give to a ball. Every player's world builds them for itself, from
// simulated state alone.

#include <optional>

#include "game/messages/zyn_command.h"

class CNetTag;

/// Launches a ball that its holder lets go. Nothing unless it is a catchable obstacle.
///
/// `atReleasePoint`: the motion has passed the release point that its command named, rather than being cut short by an
/// order to let go at once. In a networked run a throw that is cut short before its middle has no power.
std::optional<ZYN_COMMAND> BuildShootCommand(ObjectKey ball, ObjectKey holder, bool atReleasePoint);

/// Draws a ball in towards the character's hands. Nothing unless these are free and the ball is catchable.
std::optional<ZYN_COMMAND> BuildKickCommand(const CNetTag& character, const CNetTag& ball);

/// Midway between the character's hands; where its snapshot has it, if it drives no object.
Vec3 GetHandsPosition(const CNetTag& character);
