#pragma once

// What the player sees of a collision. Only for show: nothing here changes or tells anything that a step depends on.
// Positions are in the physics frame.

#include "core/util/math.h"

class CNetTag;

/// Sparks, a flash and a zoom burst, if `speed` is high and the tag is a character's.
void ShowHardHit(const CNetTag& victim, const Vec3& position, float speed);

/// Sparks, a flash and an after-image for a blow from a character, unless a flash is under way.
void ShowBlow(const Vec3& position);

/// Dust where a member meets the ground at `speed`.
void ShowLanding(const CNetTag& tag, bool withFoot, const Vec3& position, float speed);
