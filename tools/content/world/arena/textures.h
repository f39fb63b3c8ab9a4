#pragma once

#include <map>
#include <string>

#include "content/paint/canvas.h"

namespace content {

namespace texture {
inline constexpr const char* kFloor = "arena_floor.tga";
inline constexpr const char* kWall = "arena_wall.tga";
inline constexpr const char* kBall = "ball.tga";
inline constexpr const char* kCrate = "crate.tga";
inline constexpr const char* kTotem = "totem.tga";
inline constexpr const char* kMonolith = "monolith.tga";
inline constexpr const char* kGlow = "particle_glow.tga";
inline constexpr const char* kStar = "particle_star.tga";
inline constexpr const char* kRing = "particle_ring.tga";
inline constexpr const char* kPuff = "particle_puff.tga";
}  // namespace texture

/// Every picture that the world's models name, by file name.
std::map<std::string, Canvas> PaintWorldTextures();

}  // namespace content
