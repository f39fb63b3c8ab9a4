#pragma once

#include "support/content/installation.h"
#include "support/game/running_game.h"
#include "ui2d/screens/screen.h"

namespace test {

Screen CurrentScreen();

/// The game played alone, in an installation of its own with the generated data.
class SoloGame : private Installation, public RunningGame {
public:
    /// A frame of this length takes one step of the simulation.
    static constexpr double kStepSeconds = 1.0 / 33.0 + 1e-6;

    explicit SoloGame(const GameOptions& options) : RunningGame(Path(), options) {}

    /// Frames pass while a stage loads, and the more of them the slower the machine is: they are not counted.
    [[nodiscard]] bool Reach(Screen screen, double seconds = 10);
    /// Waits for the title and chooses the game.
    [[nodiscard]] bool ChooseGame();
    /// The same, and goes on until the player has landed.
    [[nodiscard]] bool Begin();
    /// From the game to the title, by way of the confirmation.
    [[nodiscard]] bool Quit();
};

}  // namespace test
