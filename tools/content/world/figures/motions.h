#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/world/figures/skeleton.h"

namespace content {

/// The game picks a figure's motions by these numbers.
enum class MotionSlot {
    Idle,
    Walk,
    Run,
    /// A figure that is hit goes limp, so this shows only when a script makes one jump.
    Hit,
    Reach,
    Pull,
    /// Never played. It holds the pose in which the rag doll is laid out.
    Layout,
    Hold,
    Throw,
    Carry,
    Climb,
    Kick,
    Roll,
    RightBlow,
    LeftBlow,
    ClimbCarrying,
    Crouch,
    Jump,
    Count,
};

/// One motion, 30 frames to the second.
struct Clip {
    std::string name;
    int frames = 0;
    bool loops = false;
    /// For a progress from 0 to 1.
    std::function<Stance(float progress)> stanceAt;
};

/// How a figure carries itself; its motions follow from that.
struct Bearing {
    Stance standing;
    /// Units a second, and frames for two steps.
    float walkSpeed = 0;
    int walkFrames = 0;
};

/// A clip for each `MotionSlot`, in their order.
std::vector<Clip> Choreograph(const Skeleton& skeleton, const Bearing& bearing);

}  // namespace content
