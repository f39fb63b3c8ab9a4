#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <utility>
#include <vector>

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
/// figure (End). It keeps to its task while a monster is about, and gets up after each blow. Times are the game's; the
/// random pauses come from `seed`, so a game can be played again.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(RunningGame& game, std::uint32_t seed = 1) : game_(game), random_(seed) {}

    /// From the title, which takes Enter twice, until the figure has landed.
    [[nodiscard]] bool StartAGame();
    /// Fetches the nearest ball (with a monster about, the one on the shortest way to the monolith), carries it up to
    /// the nearest monolith and throws it. True if that monolith broke.
    bool AttackAMonolith();
    /// The same with a totem as the target, one with no monolith before it, and of those the nearest to a monolith: the
    /// monster that comes is then not far from the next throw. True if a monster came.
    bool WakeTheMonster();
    /// Watches until a monolith is in sight. False if the game ends first.
    bool WaitForAMonolith();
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
    /// What to carry a ball to: the nearest of those places, then the same one as it moves.
    struct Target {
        std::function<std::vector<Vec3>()> places;
        /// How near to come, and how far to stay, to throw at the one at that place.
        std::function<std::pair<float, float>(const Vec3&)> range;
        /// Where to stand to throw at it, from the distance and the try.
        std::function<Vec3(const Vec3& place, float distance, int choice)> spot;
        /// A monolith, at which a ball that misses, or flies on, must roll into no totem.
        bool keepTotemsOutOfLine = true;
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

    /// The nearest ball, or with `near` the one on the shortest way to that.
    bool FetchABall(const std::optional<Vec3>& near = std::nullopt);
    bool CarryTo(const Target& target);
    /// Walks until the target lies straight ahead within the range. False if it goes, the ball is lost or it takes
    /// too long.
    bool WalkUpTo(const std::function<std::optional<Vec3>()>& place, const Approach& approach);
    /// Turns the figure by about that many degrees with one short press, the camera being behind it.
    void TurnBy(float degrees);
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
};

}  // namespace test
