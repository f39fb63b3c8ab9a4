#pragma once

#include "core/util/byte_reader.h"
#include "core/util/math.h"

namespace content {

/// The space inside the walls, in the render frame. The floor is at y = 0.
inline constexpr Vec3 kArenaMiddle{0, 0, -3.5f};
inline constexpr float kArenaHalfWidth = 26;
inline constexpr float kArenaHalfDepth = 30;

/// At the ends of the dashed lines, beyond the area in which monoliths come down. None stands straight ahead of a lone
/// player's start, where a newcomer's first throw goes.
inline constexpr Vec3 kTotemSpots[] = {{-6, 0, 22}, {22.5f, 0, 0}, {-22.5f, 0, 0}, {0, 0, -29}};

// What is seen of the arena, as model files in the world's own coordinates.
Bytes FloorModel();
/// One side's wall with its pylons and flags. `outwards` is a unit vector along x or z.
Bytes WallModel(const Vec3& outwards);

/// From the arena's middle to the wall that lies in the direction of `axis`.
float DistanceToWall(const Vec3& axis);

}  // namespace content
