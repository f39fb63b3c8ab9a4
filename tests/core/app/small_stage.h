#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "support/game/running_game.h"
#include "support/temp_dir.h"

/// The frame over an installation with a stage of a few boxes. There are no pictures, so the UI sequence is taken away
/// and the test does its work: it starts the load and the network.
class SmallStageTest : public testing::Test {
protected:
    // The ids of the stage's objects.
    static constexpr int kGround = 1, kCrate = 2, kPost = 3, kWall = 4, kTrap = 5;

    SmallStageTest();

    test::RunningGame& Start(const test::GameOptions& options = {});
    void StartAndLoad(const test::GameOptions& options = {});
    /// Until the client has joined and the simulation runs. A failure tells why the game stopped.
    [[nodiscard]] testing::AssertionResult StartPlaying(const test::GameOptions& options);

    zframe::ZynKrFrame& Frame() { return game->Frame(); }
    void WriteConfig(std::string_view lines);

    TempDir installation;
    std::optional<test::RunningGame> game;
};
