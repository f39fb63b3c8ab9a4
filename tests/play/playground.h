#pragma once

#include <gtest/gtest.h>

#include "support/play/game_objects.h"
#include "support/play/solo_game.h"

// Places are in the physics frame, y down. The camera begins looking along +z, so Up walks that way and Right to +x.

namespace test {

/// A game played alone on the generated data, from the moment at which the player has landed.
class Playground : public testing::Test {
protected:
    explicit Playground(const GameOptions& options = {.draw = false}) : game(options) {}

    void SetUp() override;
    void TearDown() override;

    /// Runs that long, and calls `watch` after every frame.
    void Watch(double seconds, const std::function<void()>& watch);
    [[nodiscard]] bool RunUntilState(const CNetTag& character, std::int32_t state, double seconds);
    /// Walks a little towards +z and stops.
    void FaceForwards();
    /// Puts `thing` on the floor in front of the player, draws it in and picks it up. False if the hands do not get it.
    [[nodiscard]] bool Fetch(CNetTag& thing, const Vec3& offset);
    /// Presses Z to draw in what lies ahead and, once the hands hold it, again to stand up with it.
    [[nodiscard]] bool PullIn();

    /// As the host's rules make one, with its centre at `place`.
    void DropMonolith(const Vec3& place, float scale);
    /// No round begins while a monolith stands, so this puts one into a far corner.
    void HoldRoundsBack() { DropMonolith({22, -1, -30}, 1); }
    /// Throws a ball at the totem that stands beyond the player's start. Null if no monster comes.
    CNetTag* WakeMonster();

    SoloGame game;
};

Vec3 Limb(const CNetTag& character, std::string_view name);
/// Of the main body from upright, in degrees.
float Tilt(const CNetTag& tag);
/// Of the main body above the floor.
float Height(const CNetTag& tag);
/// Of the mean of all its bodies.
float MassHeight(const CNetTag& character);
/// Upright on its legs, at the player's height.
bool IsStanding(const CNetTag& character);

}  // namespace test
