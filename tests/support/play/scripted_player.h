#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>

#include "core/util/math.h"
#include "game/messages/object_key.h"
#include "support/game/running_game.h"

namespace test {

/// Plays the game alone as a person does, with nothing but the keyboard.
///
/// It knows only what the screen shows: the screen itself, and where its figure, the balls, the monoliths, the monster
/// and the totem are. Whether it caught a ball or broke a monolith it sees from those places, never from the game's
/// records, and it moves nothing by hand. It reacts after a pause of a quarter to half a second, presses a key for a
/// tenth to a fifth of a second, and holds the arrows only for as long as it walks. It aims with the camera behind the
/// figure (End). Times are the game's; the random pauses come from `seed`, so a game can be played again.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(RunningGame& game, std::uint32_t seed = 1) : game_(game), random_(seed) {}

    /// From the title, which takes Enter twice, until the figure has landed.
    [[nodiscard]] bool StartAGame();
    /// Fetches the nearest ball, carries it up to the nearest monolith and throws it. True if that monolith broke.
    bool AttackAMonolith();
    /// The same with the totem as the target. True if a monster came.
    bool WakeTheMonster();
    /// Waits on a result screen until it has been read, and leaves it with a key.
    [[nodiscard]] bool LeaveTheResult();

    /// Rounds whose monoliths it has seen come, in this game.
    int RoundsSeen() const { return roundsSeen_; }
    /// Blows that laid its figure down, in this game.
    int TimesFelled() const { return timesFelled_; }
    /// Monoliths that broke under its throws, in this game.
    int MonolithsBroken() const { return monolithsBroken_; }
    /// Presses of Z, in this game.
    int Throws() const { return throws_; }
    int Catches() const { return catches_; }

private:
    /// What to carry a ball to, and how close to come.
    struct Target {
        std::function<std::optional<Vec3>()> place;
        float nearest;
        float farthest;
        /// So that a ball that misses, or flies on, rolls into no totem.
        bool towardsACorner = true;
    };
    struct Approach {
        float nearest = 0;
        float farthest;
        float aimDegrees = 6;
        /// Or it is enough to have come so near.
        bool facing = true;
        bool carrying = true;
    };

    /// A key pressed as a finger does.
    void Press(std::initializer_list<platform::KeyCode> keys);
    /// The time a person takes to see what happened and decide.
    void React();
    /// Puts the camera behind the figure and lets the view settle.
    void LookFromBehind();
    /// Lets that time pass while watching the screen. False once the game is over.
    bool Watch(double seconds);
    /// Watches until the condition holds. False if the game ends, or the time is up, before that.
    bool WatchUntil(const std::function<bool()>& seen, double seconds);
    void Look();

    bool FetchABall();
    bool CarryTo(const Target& target);
    /// Walks until the target lies straight ahead within the range. False if it goes, the ball is lost or it takes
    /// too long.
    bool WalkUpTo(const std::function<std::optional<Vec3>()>& place, const Approach& approach);
    /// Turns the figure by about that many degrees with one short press, the camera being behind it.
    void TurnBy(float degrees);
    /// Runs from a monster that comes too near, with a double tap.
    void RunAwayFrom(const Vec3& monster);
    /// After a blow that laid the figure down, an arrow until it stands again.
    void GetUp();
    bool InGame() const;

    RunningGame& game_;
    std::mt19937 random_;
    int roundsSeen_ = 0;
    int timesFelled_ = 0;
    int monolithsBroken_ = 0;
    int throws_ = 0;
    int catches_ = 0;
    std::size_t monolithsAtThrow_ = 0;
    bool monolithsInSight_ = false;
    bool figureDown_ = false;
};

}  // namespace test
