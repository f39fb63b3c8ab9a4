#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "ui2d/screens/screen.h"

namespace test {

/// One player's world and screen behind a frame.
struct Sighting {
    /// The step time. It names a step in the whole room, also across a rejoin.
    double time = 0.0;
    /// Of every body's pose and velocities, and of every object's life and motion. 0 when the frame took no step.
    std::uint64_t hash = 0;
    Screen screen = Screen::None;
    int players = 0;              ///< Their characters, dead or alive.
    std::uint16_t relayPort = 0;  ///< Known once the player is connected.
};

/// What a player has seen, in a file that other processes can read while it grows.
class Journal {
public:
    explicit Journal(std::filesystem::path file) : file_(std::move(file)) {}

    void Add(const Sighting& sighting) const;

    /// All so far.
    const std::vector<Sighting>& Read() const;
    Sighting Latest() const { return Read().empty() ? Sighting{} : Read().back(); }
    bool HasShown(Screen screen) const;

private:
    std::filesystem::path file_;
    mutable std::vector<Sighting> read_;
};

/// Of the steps that two players have both taken.
struct Agreement {
    int equal = 0;
    int different = 0;
    double firstDifferenceAt = 0.0;
};

/// Steps up to the step time `after` are left out.
Agreement Compare(const Journal& one, const Journal& other, double after = -1.0);

}  // namespace test
