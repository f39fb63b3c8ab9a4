#include "content/world/figures/figure.h"

namespace content {
namespace {

std::vector<SkinPiece> AthleteSkin() {
    using enum Swatch;
    using enum SkinPiece::Fit;
    // Centre, radii, squareness, taper, angles.
    return {
        {kPelvis, White, {{0, 0.96f, 0}, {0.165f, 0.1f, 0.115f}, 3, 0.15f}},
        {kPelvis, Teal, {{0, 1.03f, 0}, {0.17f, 0.032f, 0.125f}, 3}},
        {kPelvis, Orange, {{0, 1.03f, -0.122f}, {0.04f, 0.032f, 0.016f}, 4}},

        {kChest, DeepSlate, {{0, 1.12f, 0}, {0.115f, 0.17f, 0.095f}, 2.6f}, Supple},
        {kChest, White, {{0, 1.32f, 0}, {0.19f, 0.165f, 0.125f}, 3.2f, 0.22f}},
        {kChest, Teal, {{0, 1.35f, -0.075f}, {0.14f, 0.1f, 0.07f}, 3.2f, 0.3f}},
        {kChest, Orange, {{0, 1.355f, -0.145f}, {0.042f, 0.042f, 0.02f}}},
        {kChest, Teal, {{0, 1.33f, 0.145f}, {0.125f, 0.13f, 0.06f}, 4, 0.15f}},
        {kChest, White, {{0, 1.35f, 0.2f}, {0.022f, 0.085f, 0.014f}, 4}},
        {kChest, Orange, {{0.07f, 1.205f, 0.16f}, {0.034f, 0.055f, 0.034f}, 3, -0.2f}, Paired},

        {kHead, DeepSlate, {{0, 1.5f, 0}, {0.055f, 0.07f, 0.055f}, 3}, Supple},
        {kHead, White, {{0, 1.665f, 0}, {0.16f, 0.15f, 0.17f}, 2.5f}},
        {kHead, DeepSlate, {{0, 1.655f, -0.085f}, {0.135f, 0.078f, 0.1f}, 3}},
        {kHead, Glow, {{0.052f, 1.66f, -0.176f}, {0.024f, 0.036f, 0.012f}, 3}, Paired},
        {kHead, Teal, {{0.155f, 1.655f, 0.01f}, {0.032f, 0.068f, 0.068f}}, Paired},
        {kHead, Teal, {{0, 1.73f, 0.025f}, {0.034f, 0.115f, 0.17f}, 2.4f}},
        {kHead, Orange, {{0.172f, 1.76f, 0.055f}, {0.01f, 0.085f, 0.022f}, 2, -0.5f, {0.45f, 0, 0}}, Paired},

        {kUpperArm, Teal, {{0.275f, 1.425f, 0}, {0.092f, 0.082f, 0.092f}, 2.4f}},
        {kUpperArm, White, {{0.275f, 1.28f, 0}, {0.055f, 0.11f, 0.058f}, 3}},
        {kForearm, DeepSlate, {{0.275f, 1.14f, 0}, {0.043f, 0.11f, 0.043f}, 3}, Supple},
        {kForearm, White, {{0.275f, 1.01f, 0}, {0.062f, 0.11f, 0.064f}, 3, -0.14f}},
        {kForearm, Orange, {{0.275f, 0.925f, 0}, {0.069f, 0.02f, 0.071f}, 3}},
        {kHand, Teal, {{0.275f, 0.83f, 0}, {0.054f, 0.075f, 0.068f}, 3}},
        {kHand, DeepSlate, {{0.245f, 0.85f, -0.06f}, {0.022f, 0.042f, 0.024f}, 2, 0, {0.5f, 0, 0}}},

        {kThigh, DeepSlate, {{0.115f, 0.885f, 0}, {0.072f, 0.07f, 0.072f}}},
        {kThigh, White, {{0.12f, 0.715f, 0}, {0.078f, 0.165f, 0.085f}, 3, 0.15f}},
        {kThigh, Teal, {{0.18f, 0.74f, 0}, {0.026f, 0.115f, 0.04f}, 3}},
        {kShin, DeepSlate, {{0.12f, 0.51f, 0}, {0.054f, 0.12f, 0.054f}, 3}, Supple},
        {kShin, Orange, {{0.12f, 0.5f, -0.058f}, {0.048f, 0.056f, 0.032f}, 2.5f}},
        {kShin, Teal, {{0.12f, 0.3f, 0.005f}, {0.074f, 0.165f, 0.08f}, 3, -0.14f}},
        {kFoot, DeepSlate, {{0.12f, 0.12f, 0}, {0.05f, 0.05f, 0.05f}}},
        {kFoot, White, {{0.12f, 0.068f, -0.045f}, {0.074f, 0.058f, 0.145f}, 3.2f, -0.15f}},
        {kFoot, Orange, {{0.12f, 0.022f, -0.045f}, {0.084f, 0.022f, 0.16f}, 4}},
    };
}

}  // namespace

Figure Athlete() {
    constexpr ArmPose kReadyArm{.forward = -0.05f, .out = 0.2f, .elbow = 0.55f};
    return {
        .name = "athlete",
        .handNames = {"col_r_hand", "col_l_hand"},
        .skeleton = Skeleton({{{0, 0.98f, 0},
                               {0, 1.12f, 0},
                               {0, 1.5f, 0},
                               {0.275f, 1.41f, 0},
                               {0.275f, 1.14f, 0},
                               {0.275f, 0.9f, 0},
                               {0.12f, 0.91f, 0},
                               {0.12f, 0.51f, 0},
                               {0.12f, 0.11f, 0}}}),
        .limbs = {{{{0, 0.98f, 0}, 0.13f, 0.05f},
                   {{0, 1.32f, 0}, 0.17f, 0.05f},
                   {{0, 1.665f, 0}, 0.16f, 0.02f},
                   {{0.275f, 1.3f, 0}, 0.07f, 0.02f},
                   {{0.275f, 1.04f, 0}, 0.06f, 0.02f},
                   {{0.32f, 0.87f, 0}, 0.14f, 0.02f},
                   {{0.12f, 0.69f, 0}, 0.085f, 0.05f},
                   {{0.12f, 0.36f, 0}, 0.08f, 0.05f},
                   {{0.12f, 0.05f, -0.04f}, 0, 0.05f}}},
        .footHalfSize = {0.07f, 0.05f, 0.14f},
        .mass = 0.5f,
        .stepPitch = 260,
        .bearing = {.standing = {.crouch = 0.025f, .rightArm = kReadyArm, .leftArm = kReadyArm},
                    .walkSpeed = 2.4f,
                    .walkFrames = 17},
        .skin = AthleteSkin(),
    };
}

}  // namespace content
