#include "support/game/arrow_keys.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/camera/camera_mng.h"

namespace test {
namespace {

using namespace move_bit;
namespace key = platform::key;

constexpr std::array<std::pair<std::uint32_t, platform::KeyCode>, 4> kArrows{
    {{kUp, key::kUp}, {kDown, key::kDown}, {kLeft, key::kLeft}, {kRight, key::kRight}}};
constexpr std::array kEightWays{kUp, kDown, kLeft, kRight, kUp | kLeft, kDown | kLeft, kUp | kRight, kDown | kRight};

}  // namespace

Vec3 Level(Vec3 v) {
    v.y = 0;
    return v;
}

std::uint32_t MoveBitsToward(const Vec3& way, const Vec3& point) {
    if (way == Vec3{}) return 0;
    const auto along = [&](std::uint32_t bits) { return Dot(CameraMng::GetKeyMoveDirection(point, bits).move, way); };
    return *std::ranges::max_element(kEightWays, {}, along);
}

std::set<platform::KeyCode> ArrowKeys(std::uint32_t moveBits) {
    std::set<platform::KeyCode> keys;
    for (const auto& [bit, arrow] : kArrows) {
        if (moveBits & bit) keys.insert(arrow);
    }
    return keys;
}

}  // namespace test
