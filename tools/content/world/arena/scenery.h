#pragma once

#include "core/util/byte_reader.h"
#include "core/util/math.h"

namespace content {

/// The space inside the walls, in the render frame. The floor is at y = 0.
inline constexpr Vec3 kArenaMiddle{0, 0, -3.5f};
inline constexpr float kArenaHalfWidth = 26;
inline constexpr float kArenaHalfDepth = 30;

// What is seen of the arena, as model files in the world's own coordinates.
Bytes FloorModel();
/// One side's wall with its pylons and flags. `outwards` is a unit vector along x or z.
Bytes WallModel(const Vec3& outwards);

/// From the arena's middle to the wall that lies in the direction of `axis`.
float DistanceToWall(const Vec3& axis);

}  // namespace content
