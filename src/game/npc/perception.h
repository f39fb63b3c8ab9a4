#pragma once

// What an NPC makes of the other objects, from their snapshots. Points are in the physics frame, and a heading is
// atan2(x, z).

#include <optional>

#include "game/messages/dynamic_params.h"
#include "game/npc/think_mode.h"

class CNetTag;
class SetCommandImpl;

/// Where the NPCs' orders go; null without a UI sequence.
SetCommandImpl* FindOrderSender();

float GroundDistance(const Vec3& a, const Vec3& b);
float HeadingOf(const Vec3& direction);

/// The angle, -pi to pi, by which a character of that rotation must turn to face the heading.
float TurnTowards(float heading, const Mat3& rotation);

struct Aim {
    Vec3 point;
    bool meets = true;  ///< False when the target gets away: the point then only lies in the direction of its flight.
};

/// Where to go to meet something that is moving from `previous` through `target` as fast as we do.
Aim AimPoint(const Vec3& target, const Vec3& previous, const Vec3& own);

/// The nearest object that the mode can pursue, if the mode pursues anything.
std::optional<ObjectKey> FindTarget(ThinkMode mode, const CNetTag& own);
