#pragma once

// What an NPC makes of the other objects, from their snapshots. Points are in the physics frame, and a heading is
// atan2(x, z).

#include <optional>
#include <vector>

#include "game/messages/dynamic_params.h"
#include "game/npc/think_mode.h"

class CNetTag;
class NetTagMng;
class SetCommandImpl;

/// What an NPC may pursue: the keys registered when it was added, in the registry's order. It never learns of the
/// characters and objects that come later.
struct Acquaintances {
    std::vector<ObjectKey> others;    ///< Every character but its own.
    std::vector<ObjectKey> partners;  ///< The first character that the host creates, to throw to.
    std::vector<ObjectKey> balls;     ///< Every object but the ground.
};

Acquaintances MeetAcquaintances(const NetTagMng& tags, ObjectKey own);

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

/// The nearest of the acquaintances that the mode can pursue and that still exist, if the mode pursues anything.
std::optional<ObjectKey> FindTarget(ThinkMode mode, const CNetTag& own, const Acquaintances& known);
