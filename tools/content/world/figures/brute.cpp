#include "content/world/figures/figure.h"

namespace content {
namespace {

std::vector<SkinPiece> BruteSkin() {
    using enum Swatch;
    using enum SkinPiece::Fit;
    // Centre, radii, squareness, taper, angles.
    return {
        {kPelvis, DeepSlate, {{0, 1.08f, 0}, {0.38f, 0.2f, 0.3f}, 3}},
        {kPelvis, Slate, {{0, 1.22f, 0}, {0.41f, 0.06f, 0.35f}, 3}},
        {kPelvis, Amber, {{0, 1.22f, -0.345f}, {0.09f, 0.08f, 0.035f}, 4}},

        {kChest, Hide, {{0, 1.46f, 0}, {0.39f, 0.36f, 0.33f}, 2.4f}, Supple},
        {kChest, Belly, {{0, 1.5f, -0.16f}, {0.28f, 0.25f, 0.21f}, 2.4f}, Supple},
        {kChest, Hide, {{0, 1.93f, 0.03f}, {0.54f, 0.4f, 0.38f}, 2.6f, 0.18f}},
        {kChest, Belly, {{0.2f, 1.88f, -0.25f}, {0.22f, 0.17f, 0.14f}, 2.8f}, Paired},
        {kChest, DarkHide, {{0, 2.08f, 0.19f}, {0.38f, 0.31f, 0.29f}}},
        {kChest, Ivory, {{0, 2.36f, 0.33f}, {0.05f, 0.15f, 0.06f}, 2.5f, -0.9f, {0.5f, 0, 0}}},
        {kChest, Ivory, {{0, 2.14f, 0.52f}, {0.05f, 0.15f, 0.06f}, 2.5f, -0.9f, {1.2f, 0, 0}}},
        {kChest, Ivory, {{0, 1.86f, 0.47f}, {0.04f, 0.12f, 0.05f}, 2.5f, -0.9f, {1.7f, 0, 0}}},

        {kHead, Hide, {{0, 2.4f, -0.24f}, {0.22f, 0.21f, 0.22f}, 2.8f, -0.1f}},
        {kHead, DarkHide, {{0, 2.26f, -0.33f}, {0.23f, 0.095f, 0.2f}, 3.5f}},
        {kHead, DarkHide, {{0.1f, 2.49f, -0.43f}, {0.11f, 0.034f, 0.055f}, 3, 0, {0, 0, 0.38f}}, Paired},
        {kHead, Amber, {{0.1f, 2.435f, -0.445f}, {0.052f, 0.032f, 0.024f}, 2, 0, {0, 0, 0.3f}}, Paired},
        {kHead, Ivory, {{0.14f, 2.37f, -0.495f}, {0.024f, 0.058f, 0.024f}, 2.5f, -0.8f, {0, 0, -0.25f}}, Paired},
        {kHead, Ivory, {{0.27f, 2.54f, -0.24f}, {0.06f, 0.14f, 0.06f}, 3, -0.2f, {0, 0, -1.1f}}, Paired},
        {kHead, Ivory, {{0.385f, 2.68f, -0.26f}, {0.034f, 0.14f, 0.034f}, 2.5f, -0.9f, {-0.2f, 0, -0.15f}}, Paired},

        {kUpperArm, DarkHide, {{0.7f, 2.1f, 0}, {0.28f, 0.25f, 0.28f}, 2.3f}},
        {kUpperArm, Ivory, {{0.85f, 2.38f, 0}, {0.052f, 0.14f, 0.052f}, 2.5f, -0.9f, {0, 0, -0.5f}}},
        {kUpperArm, Hide, {{0.7f, 1.76f, 0}, {0.185f, 0.31f, 0.2f}, 2.3f}},
        {kForearm, Hide, {{0.7f, 1.45f, 0}, {0.135f, 0.22f, 0.135f}, 3}, Supple},
        {kForearm, Hide, {{0.7f, 1.16f, 0}, {0.2f, 0.3f, 0.21f}, 2.6f, -0.1f}},
        {kForearm, Slate, {{0.7f, 0.96f, 0}, {0.215f, 0.085f, 0.225f}, 3}},
        {kHand, DarkHide, {{0.7f, 0.67f, 0}, {0.21f, 0.22f, 0.24f}, 3.2f}},
        {kHand, Ivory, {{0.76f, 0.46f, -0.11f}, {0.05f, 0.05f, 0.05f}}},
        {kHand, Ivory, {{0.76f, 0.45f, 0}, {0.05f, 0.05f, 0.05f}}},
        {kHand, Ivory, {{0.76f, 0.46f, 0.11f}, {0.05f, 0.05f, 0.05f}}},

        {kThigh, Hide, {{0.28f, 0.82f, 0}, {0.19f, 0.28f, 0.21f}, 2.5f, 0.15f}},
        {kShin, Hide, {{0.28f, 0.58f, 0}, {0.135f, 0.16f, 0.135f}, 3}, Supple},
        {kShin, DarkHide, {{0.28f, 0.36f, 0}, {0.16f, 0.23f, 0.17f}, 3, -0.12f}},
        {kFoot, DarkHide, {{0.28f, 0.1f, -0.07f}, {0.18f, 0.1f, 0.27f}, 3.5f, -0.15f}},
        {kFoot, Ivory, {{0.2f, 0.055f, -0.35f}, {0.05f, 0.05f, 0.058f}}},
        {kFoot, Ivory, {{0.36f, 0.055f, -0.35f}, {0.05f, 0.05f, 0.058f}}},
    };
}

}  // namespace

Figure Brute() {
    constexpr ArmPose kHangingArm{.forward = 0.25f, .out = 0.2f, .elbow = 0.6f};
    return {
        .name = "brute",
        .handNames = {"col_R_hand", "col_L_hand"},
        .skeleton = Skeleton({{{0, 1.12f, 0},
                               {0, 1.4f, 0},
                               {0, 2.22f, -0.15f},
                               {0.7f, 2.05f, 0},
                               {0.7f, 1.45f, 0},
                               {0.7f, 0.87f, 0},
                               {0.28f, 1.02f, 0},
                               {0.28f, 0.59f, 0},
                               {0.28f, 0.16f, 0}}}),
        // The life gauge floats one unit above the first body, which therefore sits high.
        .limbs = {{{{0, 1.68f, 0}, 0.28f, 0.2f},
                   {{0, 1.85f, 0}, 0.42f, 0.4f},
                   {{0, 2.4f, -0.26f}, 0.22f, 0.1f},
                   {{0.7f, 1.85f, 0}, 0.2f, 0.3f},
                   {{0.7f, 1.2f, 0}, 0.18f, 0.2f},
                   {{0.7f, 0.67f, 0}, 0.29f, 0.1f},
                   {{0.28f, 0.8f, 0}, 0.17f, 0.2f},
                   {{0.28f, 0.4f, 0}, 0.15f, 0.2f},
                   {{0.28f, 0.08f, -0.06f}, 0, 0.2f}}},
        .footHalfSize = {0.16f, 0.08f, 0.25f},
        .mass = 5,
        .stepPitch = 95,
        .bearing = {.standing = {.crouch = 0.1f,
                                 .lean = 0.1f,
                                 .stoop = 0.15f,
                                 .nod = -0.25f,
                                 .rightArm = kHangingArm,
                                 .leftArm = kHangingArm},
                    .walkSpeed = 1.7f,
                    .walkFrames = 26},
        .skin = BruteSkin(),
    };
}

}  // namespace content
