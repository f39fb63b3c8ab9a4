#include "support/room/brawler.h"

#include <algorithm>
#include <array>
#include <optional>

#include "game/camera/camera_mng.h"
#include "game/tags/net_tag_mng.h"
#include "physics/game/object_operations.h"
#include "physics/scene/elements/object_element.h"
#include "physics/scene/frames.h"

namespace test {
namespace {

namespace key = platform::key;

// In steps.
constexpr int kTapLength = 8;
constexpr int kAnticInterval = 120;
constexpr int kActionLength = 40;
constexpr int kPullLength = 100;

constexpr float kPullReach = 6.0f;
constexpr float kThrowReach = 4.0f;
constexpr float kWellAimed = 0.97f;  ///< A cosine.

constexpr platform::KeyCode kGrabKey = 'Z';
constexpr std::array<platform::KeyCode, 3> kAnticKeys{'X', 'C', 'V'};
/// In the order of the move bits.
constexpr std::array kArrows{key::kUp, key::kDown, key::kLeft, key::kRight};

Vec3 Level(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

bool IsTargetOf(const CNetTag& own, const CNetTag& other) {
    if (!own.record.IsHolding()) return other.GetObject()->GetName().starts_with("ball");
    return &other != &own && other.record.modelKind == model_kind::kPlayer;
}

std::optional<Vec3> WayToNearestTarget(const CNetTag& own) {
    std::optional<Vec3> nearest;
    for (const CNetTag* other : GetNetTagMng()->Tags(own.record.IsHolding() ? ID_KEY_DOLL : ID_KEY_OBSTACLE)) {
        const Vec3 way = Level(other->GetPosition() - own.GetPosition());
        if (IsTargetOf(own, *other) && (!nearest || Length(way) < Length(*nearest))) nearest = way;
    }
    return nearest;
}

/// The arrows that, under the present camera, come closest to that way.
Brawler::Keys ArrowsFor(const CNetTag& own, const Vec3& way) {
    const auto fit = [&](unsigned bits) {
        return Dot(CameraMng::GetKeyMoveDirection(PhysToRenderPosition(own.GetPosition()), bits).move, way);
    };
    static constexpr std::array kWays{0b0001u, 0b0010u, 0b0100u, 0b1000u, 0b0101u, 0b0110u, 0b1001u, 0b1010u};
    const unsigned best = *std::ranges::max_element(kWays, {}, fit);

    Brawler::Keys keys;
    for (std::size_t bit = 0; bit < kArrows.size(); ++bit) {
        if (best >> bit & 1) keys.insert(kArrows[bit]);
    }
    return keys;
}

}  // namespace

Brawler::Keys Brawler::Think(const CNetTag& own) {
    if (plan_.empty()) Plan(own);
    Keys keys = std::move(plan_.front());
    plan_.pop_front();
    return keys;
}

void Brawler::Plan(const CNetTag& own) {
    const bool holding = own.record.IsHolding();
    if (!holding && --stepsToAntic_ <= 0) {
        stepsToAntic_ = kAnticInterval;
        return PlanTap(kAnticKeys[antics_++ % kAnticKeys.size()], kActionLength);
    }

    const Vec3 way = WayToNearestTarget(own).value_or(Vec3{0.0f, 0.0f, 1.0f});
    const Vec3 facing = Level(-GetRotationByMode(own.record.currentParams).Column(2));
    const bool walking = IsAnyOf(own.record.motionState, {motion_state::kWalk, motion_state::kWalkHolding});
    const bool aimed = Dot(Normalized(facing), Normalized(way)) > kWellAimed;
    if (walking && aimed && Length(way) < (holding ? kThrowReach : kPullReach)) {
        return PlanTap(kGrabKey, holding ? kActionLength : kPullLength);
    }

    // A walk begins only with a fresh press.
    if (!walking) plan_.resize(kTapLength / 2);
    plan_.insert(plan_.end(), walking ? 1 : 3 * kTapLength, ArrowsFor(own, way));
}

void Brawler::PlanTap(platform::KeyCode key, int pause) {
    plan_.resize(kTapLength / 2);
    plan_.insert(plan_.end(), kTapLength, Keys{key});
    plan_.insert(plan_.end(), pause, Keys{});
}

}  // namespace test
