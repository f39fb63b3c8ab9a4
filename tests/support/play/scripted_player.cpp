#include "support/play/scripted_player.h"

#include <algorithm>

#include "support/game/arrow_keys.h"
#include "support/play/game_objects.h"
#include "support/play/solo_game.h"

namespace test {
namespace {

constexpr int kTapFrames = 3;

Vec3 WayTo(const CNetTag& tag) {
    return Level(tag.GetPosition() - Player().GetPosition());
}

ObjectKey Nearest(const std::vector<CNetTag*>& tags) {
    return std::ranges::min(tags, {}, [](const CNetTag* tag) { return Length(WayTo(*tag)); })->Key();
}

bool IsHolding() {
    return Player().record.IsHolding();
}

}  // namespace

void ScriptedPlayer::AttackAMonolith() {
    constexpr float kThrowingRange = 7;

    const auto anyStands = [] { return !AllOfKind(model_kind::kMonolith).empty(); };
    if (!IsHolding() && !FetchABall()) return StepAside();
    if (!PlayUntil(anyStands, 20)) return;
    if (!WalkUpTo(Nearest(AllOfKind(model_kind::kMonolith)), kThrowingRange)) return StepAside();
    game_.Tap(kGrabKey, kTapFrames);
    game_.RunSeconds(1);
}

bool ScriptedPlayer::FetchABall() {
    constexpr float kPullingRange = 6;
    if (!WalkUpTo(Nearest(StageObjects("ball")), kPullingRange)) return false;

    game_.Tap(kGrabKey, kTapFrames);
    if (!PlayUntil(IsHolding, 4)) return false;
    game_.Tap(kGrabKey, kTapFrames);
    return true;
}

bool ScriptedPlayer::WalkUpTo(ObjectKey target, float range) {
    constexpr float kGreatestMiss = 0.5f;

    const auto steerOn = [&] {
        const CNetTag* tag = GetNetTagMng()->FindByKey(target);
        if (!tag) return true;
        const Vec3 way = WayTo(*tag);
        const Vec3 miss = way - Facing(Player()) * Length(way);
        if (Length(way) < range && Length(miss) < kGreatestMiss && Player().record.onGround) return true;
        Steer(way + miss);
        return false;
    };
    const bool arrived = PlayUntil(steerOn, 15) && GetNetTagMng()->FindByKey(target);
    Steer({});
    game_.RunFrames(kTapFrames);
    return arrived;
}

void ScriptedPlayer::StepAside() {
    Steer(Cross(Facing(Player()), {0, 1, 0}));
    game_.RunSeconds(3);
    Steer({});
    game_.RunFrames(kTapFrames);
}

void ScriptedPlayer::Steer(const Vec3& way) {
    const std::uint32_t wanted = MoveBitsToward(way);
    for (const platform::KeyCode arrow : ArrowKeys(heldMoveBits_ & ~wanted)) game_.Release(arrow);
    for (const platform::KeyCode arrow : ArrowKeys(wanted & ~heldMoveBits_)) game_.Press(arrow);
    heldMoveBits_ = wanted;
}

bool ScriptedPlayer::PlayUntil(const std::function<bool()>& condition, double seconds) {
    const auto over = [] { return CurrentScreen() != Screen::Game; };
    return game_.RunUntil([&] { return over() || condition(); }, seconds) && !over();
}

}  // namespace test
