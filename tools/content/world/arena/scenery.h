#pragma once

#include <vector>

#include "core/util/byte_reader.h"
#include "core/util/math.h"

namespace content {

/// The space inside the walls, in the render frame. The floor is at y = 0.
inline constexpr Vec3 kArenaMiddle{0, 0, -3.5f};
inline constexpr float kArenaHalfWidth = 26;
inline constexpr float kArenaHalfDepth = 30;

/// Each totem stands on a plinth of the ground, against a wall. A ball that rolls up stops against its side, higher
/// than the ball's middle, out of the totem's reach, and one carried past it is held too far off; one thrown at chest
/// height from the front passes over it and strikes.
inline constexpr float kPlinthHeight = 0.6f;
inline constexpr float kPlinthHalfWidth = 2;
/// At the ends of the dashed lines, beyond the area in which monoliths come down, with the plinths against the walls
/// so that no ball comes to rest behind one. None stands straight ahead of a lone player's start, where a newcomer's
/// first throw goes.
inline constexpr Vec3 kTotemSpots[] = {{-6, 0, 24.5f}, {24, 0, 0}, {-24, 0, 0}, {0, 0, -31.5f}};

// What is seen of the arena, as model files in the world's own coordinates.
Bytes FloorModel();
/// One side's wall with its pylons and flags. `outwards` is a unit vector along x or z.
Bytes WallModel(const Vec3& outwards);
struct Block {
    Vec3 centre;
    Vec3 halfSize;
};
/// What shows above the floor of the totem's stand at `spot`: the plinth, and the two side walls that catch a ball
/// flying along the arena's wall.
std::vector<Block> TotemStand(const Vec3& spot);
Bytes StandModel(const Block& block);

/// From the arena's middle to the wall that lies in the direction of `axis`.
float DistanceToWall(const Vec3& axis);

}  // namespace content
