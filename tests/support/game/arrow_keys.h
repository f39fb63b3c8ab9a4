#pragma once

#include <cstdint>
#include <set>

#include "core/util/math.h"
#include "platform/window/keys.h"

// Walking a character with the arrow keys, as a player does: which arrows lead a way depends on the camera.

namespace test {

/// Grabs, pulls and throws.
inline constexpr platform::KeyCode kGrabKey = 'Z';

/// Without its vertical part.
Vec3 Level(Vec3 v);

/// Of the eight ways that the arrows walk from `point` (render frame) under the present camera, the move bits of the
/// one that comes closest to `way`; none for no way.
std::uint32_t MoveBitsToward(const Vec3& way, const Vec3& point = {});

/// The arrow key of each move bit that is set.
std::set<platform::KeyCode> ArrowKeys(std::uint32_t moveBits);

}  // namespace test
