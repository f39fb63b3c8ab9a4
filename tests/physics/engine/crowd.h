#pragma once

#include <cstdint>
#include <vector>

#include "physics/engine/test_world.h"

/// A scene like the game's: jointed figures of 15 convex bodies and loose convex pieces on a floor, in a square grid.
class Crowd {
public:
    enum class Figures {
        Limp,
        Posed,  ///< Every body is pulled to its place in a standing figure, as a character's are by its motion.
    };

    Crowd(TestWorld& world, int figureCount, Figures figures, int pieceCount, float spacing);

    /// Pushes a few bodies, chosen at random, up and towards the middle.
    void Stir();
    /// Sets a few bodies, chosen at random, a little aside, as the game places what a hand carries.
    void Shift();
    void KeepAwake();

    /// Of every bit of the bodies' poses and velocities.
    std::uint64_t StateHash() const;
    const std::vector<ZynBody*>& Bodies() const { return bodies_; }

private:
    void AddFigure(const Vec3& feet, Figures figures);
    void AddPiece(const Vec3& ground);

    TestWorld& world_;
    TestRandom random_{7};
    std::vector<ZynBody*> bodies_;
};
