#include "play/playground.h"

#include <gmock/gmock.h>

#include "core/util/geometry.h"
#include "game/world/net_frame.h"
#include "game/world/world_mng_host.h"
#include "physics/game/members.h"
#include "physics/game/object_operations.h"

namespace test {

void Playground::SetUp() {
    ASSERT_TRUE(game.Begin());
    game.RunSeconds(1);
}

void Playground::TearDown() {
    EXPECT_THAT(game.FatalStops(), testing::IsEmpty());
}

void Playground::Watch(double seconds, const std::function<void()>& watch) {
    const auto watchOn = [&] {
        watch();
        return false;
    };
    std::ignore = game.RunUntil(watchOn, seconds);
}

bool Playground::RunUntilState(const CNetTag& character, std::int32_t state, double seconds) {
    return game.RunUntil([&] { return character.record.motionState == state; }, seconds);
}

void Playground::FaceForwards() {
    game.Tap(platform::key::kUp, 120);
    game.RunSeconds(1);
}

bool Playground::Fetch(CNetTag& thing, const Vec3& offset) {
    Put(thing, Level(Player().GetPosition()) + offset + Vec3{0, -Height(thing), 0});
    game.RunSeconds(0.2);
    return PullIn();
}

bool Playground::PullIn() {
    game.Tap(kGrabKey, 3);
    if (!game.RunUntil([] { return Player().record.IsHolding(); }, 6)) return false;
    game.RunSeconds(0.3);
    game.Tap(kGrabKey, 3);
    return RunUntilState(Player(), motion_state::kIdleHolding, 1);
}

void Playground::DropMonolith(const Vec3& place, float scale) {
    const std::size_t before = AllOfKind(model_kind::kMonolith).size();
    GetNetFrame()->HostWorld()->SpawnObstacleEuler(game.Frame().GetStepTime(), model_kind::kMonolith, place, {},
                                                   {.scale = scale, .mass = scale + 1});
    EXPECT_TRUE(game.RunUntil([&] { return AllOfKind(model_kind::kMonolith).size() > before; }, 1));
}

CNetTag* Playground::WakeMonster() {
    Put(*StageObjects("ball").back(), StageObjects("totem").at(0)->GetPosition() + Vec3{0, 0, -2}, {0, 0, 8});
    const bool woken = game.RunUntil([] { return !AllOfKind(model_kind::kMonster).empty(); }, 3);
    return woken ? AllOfKind(model_kind::kMonster).front() : nullptr;
}

Vec3 Limb(const CNetTag& character, std::string_view name) {
    for (const SimplexElement* member : character.GetObject()->Simplexes()) {
        if (member->GetName().starts_with(name)) return GetBodyPositionByMode(*member->GetBody());
    }
    throw std::invalid_argument("no such limb");
}

float Tilt(const CNetTag& tag) {
    return std::acos(std::min(GetBodyRotationByMode(MainBody(tag))[1][1], 1.0f)) * 180 / kPi;
}

float Height(const CNetTag& tag) {
    return -GetBodyPositionByMode(MainBody(tag)).y;
}

float MassHeight(const CNetTag& character) {
    float sum = 0, bodies = 0;
    ForEachBody(*character.GetObject(), [&](const ZynBody& body) {
        sum -= GetBodyPositionByMode(body).y;
        ++bodies;
    });
    return sum / bodies;
}

bool IsStanding(const CNetTag& character) {
    return character.record.onGround && Tilt(character) < 15 && std::abs(Height(character) - 0.95f) < 0.1f;
}

}  // namespace test
