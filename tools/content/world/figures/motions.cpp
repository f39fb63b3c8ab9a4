#include "content/world/figures/motions.h"

#include <algorithm>

#include "content/paint/colour.h"
#include "core/util/det_math.h"
#include "core/util/geometry.h"

// The game turns each body towards its bone and leaves the rest to the physics. So a motion has no travel of its
// own, and a foot on the ground must pass under the hips at the speed at which the game drives the figure.

namespace content {
namespace {

constexpr float kFramesPerSecond = 30;
constexpr float kRunSpeed = 5;
constexpr float kCarrySpeed = 1.8f;

using Movement = std::function<Stance(float progress)>;

struct Key {
    float progress;
    Stance stance;
};

/// Eases from each key to the next. The first is at 0 and the last at 1.
Movement Keyed(std::vector<Key> keys) {
    return [keys = std::move(keys)](float progress) {
        const auto to = std::ranges::lower_bound(keys.begin() + 1, keys.end() - 1, progress, {}, &Key::progress);
        const auto from = to - 1;
        return Blend(from->stance, to->stance, SmoothStep(from->progress, to->progress, progress));
    };
}

Stance WithArms(Stance stance, const ArmPose& arm) {
    stance.rightArm = stance.leftArm = arm;
    return stance;
}

Stance WithLegs(Stance stance, const LegPose& leg) {
    stance.rightLeg = stance.leftLeg = leg;
    return stance;
}

Movement Breathing(const Stance& stance) {
    Stance out = stance;
    out.crouch += 0.012f;
    out.stoop += 0.04f;
    out.nod -= 0.04f;
    return Keyed({{0, stance}, {0.5f, out}, {1, stance}});
}

struct Gait {
    Stance carriage;
    float speed = 0;
    int frames = 0;
    /// The share of the cycle that each foot spends on the ground.
    float contact = 0.5f;
    /// How high a foot is raised, in leg lengths.
    float lift = 0.16f;
    /// Radians to either side.
    float armSwing = 0;
};

/// `phase` 0 is the heel's landing; `stride` is how far ahead of the hip that is.
LegPose Step(const Gait& gait, float stride, float phase) {
    if (phase < gait.contact) return {.ahead = stride * (1 - 2 * phase / gait.contact)};
    const float swing = (phase - gait.contact) / (1 - gait.contact);
    const float arc = det::Sin(kPi * swing);
    // The foot trails, then overshoots, so that it leaves and meets the ground moving backwards.
    return {.ahead = -stride *
                     (det::Cos(kPi * swing) + 0.45f * det::Sin(2 * kPi * swing) * (1 - gait.contact) / gait.contact),
            .lift = gait.lift * std::sqrt(std::max(arc, 0.0f)) * (1.35f - 0.7f * swing),
            .toes = -4 * gait.lift * arc * (1 - 1.4f * swing)};
}

Clip Striding(std::string name, const Skeleton& skeleton, const Gait& gait) {
    const float seconds = static_cast<float>(gait.frames) / kFramesPerSecond;
    const float stride = gait.speed * gait.contact * seconds / 2 / skeleton.LegLength();
    const auto stanceAt = [=](float phase) {
        Stance stance = gait.carriage;
        stance.rightLeg = Step(gait, stride, phase);
        stance.leftLeg = Step(gait, stride, phase < 0.5f ? phase + 0.5f : phase - 0.5f);
        const float swing = gait.armSwing * det::Cos(2 * kPi * (phase + 0.05f));
        stance.rightArm.forward -= swing;
        stance.leftArm.forward += swing;
        stance.rightArm.elbow -= swing / 3;
        stance.leftArm.elbow += swing / 3;
        stance.twist = swing / 4;
        return stance;
    };
    return {std::move(name), gait.frames, true, stanceAt};
}

Gait Walking(const Bearing& bearing) {
    Stance carriage = bearing.standing;
    carriage.crouch = std::max(carriage.crouch, 0.09f);
    carriage.lean += 0.08f;
    return {.carriage = carriage, .speed = bearing.walkSpeed, .frames = bearing.walkFrames, .armSwing = 0.5f};
}

Gait Running() {
    const Stance carriage = WithArms({.crouch = 0.13f, .lean = 0.25f, .stoop = 0.1f, .nod = -0.3f},
                                     {.forward = 0.05f, .out = 0.2f, .elbow = 1.45f});
    return {.carriage = carriage, .speed = kRunSpeed, .frames = 16, .contact = 0.32f, .lift = 0.3f, .armSwing = 0.85f};
}

// Both hands are fixed to what they hold, so from the catch to the throw the arms move as one.
constexpr ArmPose kCatchingArms{.forward = 1.35f, .out = 0.12f, .elbow = 0.3f};
constexpr ArmPose kHoldingArms{.forward = 0.75f, .out = 0.15f, .elbow = 0.7f};
constexpr LegPose kFrontFoot{.ahead = 0.2f};
constexpr LegPose kBackFoot{.ahead = -0.2f};

const Stance kCatching =
    WithArms({.crouch = 0.38f, .lean = 0.6f, .stoop = 0.3f, .nod = -0.7f, .rightLeg = kBackFoot, .leftLeg = kFrontFoot},
             kCatchingArms);
const Stance kHolding = WithArms({.crouch = 0.07f, .stoop = -0.05f}, kHoldingArms);
const Stance kSquatting = WithArms({.crouch = 0.36f, .lean = 0.5f, .stoop = 0.2f, .nod = -0.55f},
                                   {.forward = -0.5f, .out = 0.25f, .elbow = 0.5f});

/// Most actions bound every joint to one radian about this pose, so it lies midway between those that they take.
const Stance kLayout = WithArms({.crouch = 0.1f}, {.forward = 0.8f, .elbow = 0.6f});

/// The ball leaves at 0.39 and keeps the speed of the hands, which are then still rising.
Movement Throwing(const Stance& standing) {
    const Stance back =
        WithArms({.crouch = 0.16f, .lean = 0.1f, .nod = -0.1f}, {.forward = 0.4f, .out = 0.15f, .elbow = 1});
    const Stance thrust =
        WithArms({.crouch = 0.06f, .lean = 0.15f, .nod = -0.15f}, {.forward = 1.7f, .out = 0.12f, .elbow = 0.2f});
    return Keyed({{0, kHolding}, {0.17f, back}, {0.46f, thrust}, {0.58f, thrust}, {1, standing}});
}

Movement Kicking(const Stance& standing) {
    const Stance drawn{.crouch = 0.08f,
                       .lean = 0.2f,
                       .twist = -0.2f,
                       .rightArm = {.forward = 0.6f, .out = 0.4f, .elbow = 0.9f},
                       .leftArm = {.forward = -0.3f, .out = 0.6f, .elbow = 0.6f},
                       .rightLeg = {.ahead = -0.5f, .lift = 0.35f, .toes = -1.1f}};
    const Stance struck{.crouch = 0.05f,
                        .lean = -0.3f,
                        .twist = 0.35f,
                        .nod = 0.3f,
                        .rightArm = {.forward = -0.7f, .out = 0.6f, .elbow = 0.5f},
                        .leftArm = {.forward = 0.7f, .out = 0.6f, .elbow = 1},
                        .rightLeg = {.ahead = 0.95f, .lift = 0.65f, .toes = 0.8f}};
    Stance recovering = standing;
    recovering.rightLeg = {.ahead = 0.25f, .lift = 0.2f};
    const Movement swing = Keyed({{0, standing},
                                  {0.16f, drawn},
                                  {0.36f, struck},
                                  {0.44f, struck},
                                  {0.62f, recovering},
                                  {0.8f, standing},
                                  {1, standing}});
    return [swing](float progress) {
        // On its way forwards the foot dips, to get under a ball.
        Stance stance = swing(progress);
        stance.rightLeg.lift -= 0.33f * det::Sin(kPi * SmoothStep(0.16f, 0.36f, progress));
        return stance;
    };
}

Movement Rolling(const Stance& standing) {
    const Stance tucked = WithLegs(WithArms({.crouch = 0.52f, .lean = 0.7f, .stoop = 0.6f, .nod = 0.5f},
                                            {.forward = 1.1f, .out = 0.5f, .elbow = 1.3f}),
                                   {.ahead = 0.1f});
    const Movement curl = Keyed({{0, standing}, {0.18f, tucked}, {0.58f, tucked}, {1, standing}});
    return [curl](float progress) {
        Stance stance = curl(progress);
        stance.tumble = 2 * kPi * SmoothStep(0.04f, 0.7f, progress);
        return stance;
    };
}

/// The right fist comes down from overhead to the floor, and so also finds someone who lies there. It hurts until 0.7.
Movement Smashing(const Stance& standing) {
    Stance raised = standing;
    raised.lean = -0.1f;
    raised.stoop = -0.1f;
    raised.nod = 0.2f;
    raised.rightArm = {.forward = 2.6f, .out = -0.2f, .elbow = 0.8f};
    Stance down = standing;
    down.crouch = 0.36f;
    down.lean = 0.7f;
    down.stoop = 0.3f;
    down.nod = -0.6f;
    down.twist = -0.35f;
    down.rightArm = {.forward = 1.8f, .out = -0.25f, .elbow = 0.1f};
    down.leftArm = {.forward = -0.1f, .out = 0.5f, .elbow = 0.8f};
    return Keyed({{0, standing}, {0.36f, raised}, {0.6f, down}, {0.72f, down}, {1, standing}});
}

/// A wide hook of the right arm.
Movement Hooking(const Stance& standing) {
    Stance wound = standing;
    wound.lean -= 0.1f;
    wound.twist = 0.7f;
    wound.rightArm = {.forward = 1.5f, .elbow = 0.7f, .across = -1.1f};
    Stance through = standing;
    through.crouch = 0.22f;
    through.lean = 0.5f;
    through.twist = -0.8f;
    through.rightArm = {.forward = 1.75f, .elbow = 0.1f, .across = 0.3f};
    through.leftArm = {.forward = -0.3f, .out = 0.5f, .elbow = 0.8f};
    return Keyed({{0, standing}, {0.42f, wound}, {0.66f, through}, {0.78f, through}, {1, standing}});
}

Movement OtherSide(Movement movement) {
    return [movement = std::move(movement)](float progress) { return Mirrored(movement(progress)); };
}

/// It keeps rocking: bodies that have come to rest are damped, which would take a sixth off the jump.
Movement Crouching(const Stance& standing) {
    return [standing](float progress) {
        Stance stance = Blend(standing, kSquatting, SmoothStep(0, 0.1f, progress));
        const float rock = det::Sin(14 * kPi * progress);
        stance.crouch += 0.02f * rock;
        stance.lean += 0.04f * rock;
        return stance;
    };
}

Movement Leaping(const Stance& standing) {
    const Stance rising = WithLegs(
        WithArms({.crouch = 0.01f, .nod = -0.25f}, {.forward = 2.5f, .out = 0.35f, .elbow = 0.3f}), {.toes = -0.5f});
    Stance soaring = WithArms({.lean = 0.15f, .stoop = 0.15f}, {.forward = 0.5f, .out = 1.1f, .elbow = 0.6f});
    soaring.rightLeg = {.ahead = 0.3f, .lift = 0.45f, .toes = -0.3f};
    soaring.leftLeg = {.ahead = -0.25f, .lift = 0.3f, .toes = -0.8f};
    const Stance landing = WithArms(standing, {.forward = 0.3f, .out = 0.7f, .elbow = 0.6f});
    return Keyed({{0, kSquatting}, {0.14f, rising}, {0.5f, soaring}, {0.9f, landing}, {1, landing}});
}

}  // namespace

std::vector<Clip> Choreograph(const Skeleton& skeleton, const Bearing& bearing) {
    const Stance& standing = bearing.standing;
    const Gait carrying{.carriage = kHolding, .speed = kCarrySpeed, .frames = 20};
    const auto climbing = [](Gait gait) {
        gait.lift = 0.4f;
        return gait;
    };
    return {
        {"idle", 72, true, Breathing(standing)},
        Striding("walk", skeleton, Walking(bearing)),
        Striding("run", skeleton, Running()),
        {"hit", 56, false, Leaping(standing)},
        {"reach", 12, false, Keyed({{0, standing}, {0.8f, kCatching}, {1, kCatching}})},
        {"pull", 30, true, Breathing(kCatching)},
        {"layout", 1, true, [](float) { return kLayout; }},
        {"hold", 60, true, Breathing(kHolding)},
        {"throw", 24, false, Throwing(standing)},
        Striding("carry", skeleton, carrying),
        Striding("climb", skeleton, climbing(Walking(bearing))),
        {"kick", 26, false, Kicking(standing)},
        {"roll", 38, false, Rolling(standing)},
        {"right_blow", 56, false, Smashing(standing)},
        {"left_blow", 56, false, OtherSide(Hooking(standing))},
        Striding("climb_carrying", skeleton, climbing(carrying)),
        {"crouch", 45, false, Crouching(standing)},
        {"jump", 24, false, Leaping(standing)},
    };
}

}  // namespace content
