#pragma once

#include <gtest/gtest.h>

#include "game/tags/net_tag.h"
#include "game/tags/net_tag_mng.h"
#include "physics/engine/bodies/zyn_body.h"
#include "support/content/installation.h"
#include "support/game/running_game.h"

// Places are in the physics frame, y down. The camera begins looking along +z, so Up walks that way and Right to +x.

namespace test {

/// A game played alone on the generated data, from the moment at which the player has landed.
class Playground : public testing::Test {
protected:
    Playground() : game(installation_.Path(), {.draw = false}) {}

    void SetUp() override;
    void TearDown() override;

    static CNetTag& Player();
    static std::vector<CNetTag*> AllOfKind(std::int32_t modelKind);
    /// The stage's objects whose names begin so.
    static std::vector<CNetTag*> StageObjects(std::string_view name);

    /// Runs that long, and calls `watch` after every frame.
    void Watch(double seconds, const std::function<void()>& watch);
    [[nodiscard]] bool RunUntilState(const CNetTag& character, std::int32_t state, double seconds);
    /// Walks a little towards +z and stops.
    void FaceForwards();
    /// Puts `thing` on the floor in front of the player, draws it in and picks it up. False if the hands do not get it.
    [[nodiscard]] bool Fetch(CNetTag& thing, const Vec3& offset);

    /// As the host's rules make one, with its centre at `place`.
    void DropMonolith(const Vec3& place, float scale);
    /// No round begins while a monolith stands, so this puts one into a far corner.
    void HoldRoundsBack() { DropMonolith({22, -1, -30}, 1); }
    /// Throws a ball at the totem that stands beyond the player's start. Null if no monster comes.
    CNetTag* WakeMonster();

private:
    Installation installation_;

protected:
    RunningGame game;
};

ZynBody& MainBody(const CNetTag& tag);
Vec3 Limb(const CNetTag& character, std::string_view name);
Vec3 Level(Vec3 v);
Vec3 Facing(const CNetTag& character);
/// Of the main body from upright, in degrees.
float Tilt(const CNetTag& tag);
/// Of the main body above the floor.
float Height(const CNetTag& tag);
/// Of the mean of all its bodies.
float MassHeight(const CNetTag& character);
/// Upright on its legs, at the player's height.
bool IsStanding(const CNetTag& character);
int Life(const CNetTag& character);
/// Moves all of it, so that the main body is at `place`.
void Put(const CNetTag& tag, const Vec3& place, const Vec3& velocity = {});

}  // namespace test
