#include "support/play/scripted_player.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "game/camera/camera_mng.h"
#include "support/game/arrow_keys.h"
#include "support/play/game_objects.h"
#include "support/play/solo_game.h"

namespace test {
namespace {

using namespace platform::key;

constexpr float kDegrees = 180 / kPi;

// What the picture shows, in the physics frame (y down).

Vec3 FigurePlace() {
    return Player().GetPosition();
}

float HeightOf(const Vec3& place) {
    return -place.y;
}

Vec3 WayTo(const Vec3& place) {
    return Level(place - FigurePlace());
}

/// Of the place from the way the figure faces, in degrees; positive to the figure's right.
float BearingOf(const Vec3& place) {
    const Vec3 facing = Facing(Player());
    const Vec3 way = Normalized(WayTo(place));
    return std::atan2(Cross(facing, way).y, Dot(facing, way)) * kDegrees;
}

/// How far off straight ahead a target may lie. A tap turns the figure at least as far as the smaller.
constexpr float kAimDegrees = 6;  // Also the default of an approach.
constexpr float kPullDegrees = 8;
constexpr float kSmallestTurn = kAimDegrees;

std::vector<Vec3> PlacesOf(const std::vector<CNetTag*>& tags) {
    std::vector<Vec3> places;
    for (const CNetTag* tag : tags) places.push_back(tag->GetPosition());
    return places;
}

std::vector<Vec3> Balls() {
    return PlacesOf(StageObjects("ball"));
}

std::vector<Vec3> Monoliths() {
    return PlacesOf(AllOfKind(model_kind::kMonolith));
}

std::optional<Vec3> NearestOf(const std::vector<Vec3>& places) {
    if (places.empty()) return std::nullopt;
    return std::ranges::min(places, {}, [](const Vec3& place) { return Length(WayTo(place)); });
}

/// Standing and holding, the ball is before the chest; crouching after the pull, before the knees.
constexpr float kArmsReach = 1.25f;
constexpr float kChestHeight = 0.85f;

std::optional<Vec3> BallInArms() {
    std::vector<Vec3> near = Balls();
    std::erase_if(near, [](const Vec3& ball) { return Length(WayTo(ball)) > kArmsReach; });
    return NearestOf(near);
}

bool CarriesABall() {
    const std::optional<Vec3> ball = BallInArms();
    return ball && HeightOf(*ball) > kChestHeight && HeightOf(FigurePlace()) > kChestHeight;
}

/// Lying after a blow: the chest is nearly on the floor. Crouching to pull, it stays higher.
bool FigureIsDown() {
    return HeightOf(FigurePlace()) < 0.5f;
}

std::vector<Vec3> Totems() {
    return PlacesOf(StageObjects("totem"));
}

/// How far a thrown ball flies and rolls on, and how far ahead the hands search for one to draw in.
constexpr float kFlight = 35;
constexpr float kSearchReach = 9;

/// A ball that flies on, or is drawn in along the search line, wakes a totem that lies in its way. A person throws
/// or draws in with no totem in line behind the target, unless it is one.
bool TotemInLine(const Vec3& from, const Vec3& target, float reach) {
    constexpr float kSpread = 30;
    const Vec3 way = Normalized(Level(target - from));
    return std::ranges::any_of(Totems(), [&](const Vec3& totem) {
        const Vec3 toTotem = Level(totem - from);
        return Length(toTotem) < reach && Dot(Normalized(toTotem), way) > std::cos(kSpread / kDegrees);
    });
}

bool TotemInLine(const Vec3& target, float reach) {
    return TotemInLine(FigurePlace(), target, reach);
}

/// The nearest to the figure, or with `near` the one on the shortest way from the figure to that place.
std::optional<Vec3> LyingBall(const std::vector<Vec3>& skipped, const std::optional<Vec3>& near) {
    // Drawn in from beside a totem, a ball brushes past it.
    constexpr float kNearATotem = 4;
    std::vector<Vec3> lying = Balls();
    std::erase_if(lying, [&](const Vec3& ball) {
        const bool skip = std::ranges::any_of(skipped, [&](const Vec3& s) { return Length(ball - s) < 0.5f; });
        const bool byATotem =
            std::ranges::any_of(Totems(), [&](const Vec3& totem) { return Length(Level(ball - totem)) < kNearATotem; });
        return skip || byATotem || HeightOf(ball) > 0.7f || Length(WayTo(ball)) < kArmsReach;
    });
    if (!near || lying.empty()) return NearestOf(lying);
    return std::ranges::min(lying, {},
                            [&](const Vec3& ball) { return Length(WayTo(ball)) + Length(Level(*near - ball)); });
}

/// Where to stand to throw at the target: preferably towards a corner of the arena, the nearest first, for the totems
/// stand halfway along the walls and a ball rolls on far after it strikes; else from wherever no totem lies beyond it.
/// `choice` 1 is the next best, and so on.
Vec3 ThrowingSpot(const Vec3& target, float distance, int choice) {
    constexpr float kInsideX = 22;
    constexpr float kInsideFrontZ = 23;
    constexpr float kInsideBackZ = -30;
    // A spot towards a corner is worth that many metres more of walking.
    constexpr float kCornerWorth = 20;
    struct Spot {
        Vec3 place;
        bool diagonal;
    };
    std::vector<Spot> spots;
    for (int eighth = 0; eighth < 8; ++eighth) {
        const float angle = static_cast<float>(eighth) * kPi / 4;
        const Vec3 place = Level(target) - Vec3{std::cos(angle), 0, std::sin(angle)} * distance;
        const bool inside = std::abs(place.x) < kInsideX && place.z < kInsideFrontZ && place.z > kInsideBackZ;
        if (inside && !TotemInLine(place, target, kFlight)) spots.push_back({place, eighth % 2 == 1});
    }
    if (spots.empty()) return Level(target) - Normalized(WayTo(target)) * distance;
    std::ranges::sort(spots, {},
                      [](const Spot& spot) { return Length(WayTo(spot.place)) - (spot.diagonal ? kCornerWorth : 0); });
    return spots[static_cast<std::size_t>(choice) % spots.size()].place;
}

/// Off the wall against which a totem stands, towards the arena.
Vec3 InwardsFrom(const Vec3& totem) {
    return std::abs(totem.x) > std::abs(totem.z) ? Vec3{totem.x > 0 ? -1.0f : 1.0f, 0, 0}
                                                 : Vec3{0, 0, totem.z > 0 ? -1.0f : 1.0f};
}

Vec3 FrontOf(const Vec3& totem, float distance) {
    return Level(totem) + InwardsFrom(totem) * distance;
}

/// Those at which a ball thrown from the front strikes no monolith on its way.
std::vector<Vec3> TotemsWithAClearFront() {
    constexpr float kThrowingSpot = 5;
    constexpr float kClearance = 2.5f;
    std::vector<Vec3> totems = Totems();
    std::erase_if(totems, [&](const Vec3& totem) {
        const Vec3 from = FrontOf(totem, kThrowingSpot);
        return std::ranges::any_of(Monoliths(), [&](const Vec3& monolith) {
            const Vec3 along = Level(totem) - from;
            const float share = std::clamp(Dot(Level(monolith) - from, along) / Dot(along, along), 0.0f, 1.0f);
            return Length(Level(monolith) - (from + along * share)) < kClearance;
        });
    });
    return totems;
}

/// Of those, the one nearest to a monolith: the way back to it from the totem is then short.
std::vector<Vec3> NearestToAMonolith(std::vector<Vec3> totems) {
    const std::vector<Vec3> monoliths = Monoliths();
    if (totems.empty() || monoliths.empty()) return totems;
    const auto toAMonolith = [&](const Vec3& totem) {
        return std::ranges::min(
            std::views::transform(monoliths, [&](const Vec3& m) { return Length(Level(m - totem)); }));
    };
    return {std::ranges::min(totems, {}, toAMonolith)};
}

}  // namespace

bool ScriptedPlayer::StartAGame() {
    roundsSeen_ = timesFelled_ = monolithsBroken_ = throws_ = catches_ = 0;
    monolithsInSight_ = false;
    const auto title = [] { return CurrentScreen() == Screen::Title; };
    // A stage may be loading: its frames are the machine's, not the game's.
    for (int waits = 0; !title(); ++waits) {
        if (waits > 100 || !game_.RunSeconds(0.5)) return false;
    }
    React();
    Press({kEnter});  // The first only gives the start button the focus.
    React();
    Press({kEnter});
    for (int waits = 0; CurrentScreen() != Screen::Game; ++waits) {
        if (waits > 200 || !game_.RunSeconds(0.5)) return false;
    }
    // The figure drops in at the start.
    return WatchUntil([] { return !AllOfKind(model_kind::kPlayer).empty() && HeightOf(FigurePlace()) > 0.9f; }, 10) &&
           Watch(1);
}

bool ScriptedPlayer::AttackAMonolith() {
    // The ball leaves a little upwards from the chest, and from close by flies over a small slab lying flat; from
    // farther off it comes down onto it.
    constexpr std::pair<float, float> kNear{3.5f, 5.5f};
    constexpr std::pair<float, float> kFar{7.5f, 9};
    constexpr float kLow = 0.5f;
    const bool broke = CarryTo({.places = Monoliths,
                                .range = [](const Vec3& monolith) { return HeightOf(monolith) < kLow ? kFar : kNear; },
                                .spot = ThrowingSpot}) &&
                       WatchUntil([&] { return Monoliths().size() < monolithsAtThrow_; }, 2);
    monolithsBroken_ += broke;
    return broke;
}

bool ScriptedPlayer::WakeTheMonster() {
    // Straight at its front: the walls beside the plinth stop a ball that comes from the side.
    constexpr std::pair<float, float> kRange{3.5f, 5};
    const auto monsters = [] { return AllOfKind(model_kind::kMonster).size(); };
    const std::size_t before = monsters();
    return CarryTo({.places = [] { return NearestToAMonolith(TotemsWithAClearFront()); },
                    .range = [=](const Vec3&) { return kRange; },
                    .spot = [](const Vec3& totem, float distance, int) { return FrontOf(totem, distance); },
                    .keepTotemsOutOfLine = false}) &&
           WatchUntil([&] { return monsters() > before; }, 3);
}

bool ScriptedPlayer::WaitForAMonolith() {
    // The rounds come five seconds apart, and the first fifteen after the start.
    return WatchUntil([] { return !Monoliths().empty(); }, 20);
}

bool ScriptedPlayer::LeaveTheResult() {
    // The screen takes no key in its first two seconds.
    constexpr double kReadingSeconds = 3;
    if (!IsResultScreen(CurrentScreen())) return false;
    game_.RunSeconds(kReadingSeconds);
    Press({kEnter});
    return game_.RunUntil([] { return CurrentScreen() == Screen::Title; }, 10);
}

bool ScriptedPlayer::CarryTo(const Target& target) {
    constexpr float kSpotSize = 0.8f;
    constexpr float kSpotDegrees = 15;
    // How far one may be pushed between two looks.
    constexpr float kSameOne = 2;
    for (int tries = 0; InGame() && tries < 3; ++tries) {
        // With a monster about, a person takes the ball on the shortest way to the target and throws from where it is.
        const bool hurry = !AllOfKind(model_kind::kMonster).empty();
        if (!CarriesABall() && !FetchABall(hurry ? NearestOf(target.places()) : std::nullopt)) return false;
        if (!WatchUntil([&] { return !target.places().empty(); }, 20)) return false;
        Vec3 chosen = *NearestOf(target.places());
        const auto place = [&]() -> std::optional<Vec3> {
            std::vector<Vec3> places = target.places();
            std::erase_if(places, [&](const Vec3& p) { return Length(Level(p - chosen)) > kSameOne; });
            if (places.empty()) return std::nullopt;
            chosen = *std::ranges::min_element(places, {}, [&](const Vec3& p) { return Length(p - chosen); });
            return chosen;
        };
        const auto [nearest, farthest] = target.range(chosen);
        const Vec3 from = target.spot(chosen, (nearest + farthest) / 2, tries);
        const auto spot = [&]() -> std::optional<Vec3> { return from; };
        const bool clear = !target.keepTotemsOutOfLine || !TotemInLine(chosen, kFlight);
        if (!(hurry && clear) && !WalkUpTo(spot, {.farthest = kSpotSize, .aimDegrees = kSpotDegrees, .facing = false}))
            continue;
        if (!WalkUpTo(place, {.nearest = nearest, .farthest = farthest})) continue;
        if (target.keepTotemsOutOfLine && TotemInLine(chosen, kFlight)) {
            React();
            continue;
        }
        LookFromBehind();
        ++throws_;
        monolithsAtThrow_ = Monoliths().size();
        Press({kGrabKey});
        return Watch(0.5);
    }
    return false;
}

bool ScriptedPlayer::FetchABall(const std::optional<Vec3>& near) {
    // A ball is drawn in from a few metres; closer, the hands come down on it.
    constexpr float kPullFrom = 1.6f;
    constexpr float kPullTo = 3.2f;
    std::vector<Vec3> skipped;
    for (int tries = 0; InGame() && tries < 6; ++tries) {
        const auto ball = [&] { return LyingBall(skipped, near); };
        if (!ball()) {
            // Every ball was given up or is out of reach: try them all again from elsewhere.
            skipped.clear();
            TurnBy(180);
            game_.Press(kUp);
            Watch(1.5);
            game_.Release(kUp);
            React();
            continue;
        }
        const Vec3 aimed = *ball();
        if (!WalkUpTo(ball,
                      {.nearest = kPullFrom, .farthest = kPullTo, .aimDegrees = kPullDegrees, .carrying = false})) {
            skipped.push_back(aimed);
            continue;
        }
        const Vec3 chosen = *ball();
        if (TotemInLine(chosen, kSearchReach)) {
            skipped.push_back(chosen);
            continue;
        }
        Press({kGrabKey});
        const auto drawnIn = [] { return BallInArms().has_value(); };
        if (!WatchUntil(drawnIn, 3)) {
            // Nothing came: the figure is free again after a moment.
            skipped.push_back(chosen);
            Watch(1);
            continue;
        }
        React();
        Press({kGrabKey});  // Stands up with it.
        if (WatchUntil(CarriesABall, 1.5)) {
            ++catches_;
            React();
            return true;
        }
        React();
    }
    return false;
}

bool ScriptedPlayer::WalkUpTo(const std::function<std::optional<Vec3>()>& place, const Approach& approach) {
    const auto [nearest, farthest, toleranceDegrees, facing, carrying] = approach;
    constexpr double kLongestWalk = 40;
    constexpr float kStraightAhead = 25;

    double spent = 0;
    bool walking = false;
    const auto stop = [&] {
        if (walking) game_.Release(kUp);
        walking = false;
    };
    while (spent < kLongestWalk) {
        if (!InGame()) return stop(), false;
        if (FigureIsDown()) {
            stop();
            GetUp();
            if (carrying) return false;
        }
        if (carrying && !CarriesABall()) return stop(), false;
        const std::optional<Vec3> there = place();
        if (!there) return stop(), false;

        const float distance = Length(WayTo(*there));
        const float bearing = BearingOf(*there);
        if (distance < nearest) {
            // Too close: turn away, go back a little, and come round again.
            stop();
            TurnBy(bearing > 0 ? -150.0f : 150.0f);
            game_.Press(kUp);
            Watch(0.8);
            game_.Release(kUp);
            React();
            spent += 1.5;
            continue;
        }
        if (distance <= farthest && (!facing || std::abs(bearing) <= toleranceDegrees)) return stop(), true;
        if (std::abs(bearing) > (walking ? kStraightAhead : toleranceDegrees) ||
            (distance <= farthest && std::abs(bearing) > toleranceDegrees)) {
            stop();
            React();
            LookFromBehind();
            TurnBy(BearingOf(*there));
            React();
            spent += 1.2;
            continue;
        }
        if (!walking) {
            LookFromBehind();
            game_.Press(kUp);
            walking = true;
        }
        // Looks again after about a step, and sooner when nearly there.
        const double stride = std::clamp((distance - farthest) / 2.5 + 0.1, 0.1, 0.4);
        Watch(stride);
        spent += stride;
        if (Length(WayTo(*there)) < farthest - 0.3f) stop(), React(), spent += 0.4;
    }
    return stop(), false;
}

void ScriptedPlayer::TurnBy(float degrees) {
    // From trying: with the camera behind, a tap of a side arrow turns the figure 30 to 45 degrees, and one together
    // with Up 14 to 19.
    constexpr float kSideTurn = 25;
    constexpr int kMostTaps = 6;

    const auto heading = [] {
        const Vec3 facing = Facing(Player());
        return std::atan2(facing.x, facing.z) * kDegrees;
    };
    const float from = heading();
    const auto left = [&] { return std::remainder(degrees - std::remainder(heading() - from, 360.0f), 360.0f); };
    for (int taps = 0; taps < kMostTaps && InGame(); ++taps) {
        const float rest = left();
        if (std::abs(rest) < kSmallestTurn) return;
        const Vec3 facing = Facing(Player());
        const Vec3 side = rest > 0 ? Cross(facing, {0, -1, 0}) : Cross(facing, {0, 1, 0});
        const Vec3 place = Level(FigurePlace());
        const std::uint32_t bits = MoveBitsToward(side, place) & (move_bit::kLeft | move_bit::kRight);
        if (bits == 0) {
            // The camera could not get behind, against a wall: the arrow that points that way on the screen.
            const float turn = std::abs(rest) / kDegrees;
            const Vec3 way = facing * std::cos(turn) + side * std::sin(turn);
            Press({*ArrowKeys(MoveBitsToward(way, place)).begin()});
        } else if (std::abs(rest) < kSideTurn) {
            Press({kUp, *ArrowKeys(bits).begin()});
        } else {
            Press({*ArrowKeys(bits).begin()});
        }
        React();
        LookFromBehind();
    }
}

void ScriptedPlayer::GetUp() {
    ++timesFelled_;
    for (int tries = 0; FigureIsDown() && InGame() && tries < 20; ++tries) {
        Watch(1);
        Press({kUp});
    }
    React();
}

void ScriptedPlayer::Press(std::initializer_list<platform::KeyCode> keys) {
    std::uniform_real_distribution<double> hold(0.1, 0.2);
    for (const platform::KeyCode key : keys) game_.Press(key);
    Watch(hold(random_));
    for (const platform::KeyCode key : keys) game_.Release(key);
    game_.RunFrames();
}

void ScriptedPlayer::React() {
    std::uniform_real_distribution<double> pause(0.25, 0.5);
    Watch(pause(random_));
}

void ScriptedPlayer::LookFromBehind() {
    Press({kEnd});
    Watch(0.4);
}

bool ScriptedPlayer::Watch(double seconds) {
    std::ignore = WatchUntil([] { return false; }, seconds);
    return InGame();
}

bool ScriptedPlayer::WatchUntil(const std::function<bool()>& seen, double seconds) {
    const auto look = [&] {
        Look();
        return !InGame() || seen();
    };
    return game_.RunUntil(look, seconds) && InGame();
}

void ScriptedPlayer::Look() {
    if (CurrentScreen() != Screen::Game) return;
    const bool inSight = !Monoliths().empty();
    if (inSight && !monolithsInSight_) ++roundsSeen_;
    monolithsInSight_ = inSight;
}

bool ScriptedPlayer::InGame() const {
    return CurrentScreen() == Screen::Game;
}

}  // namespace test
