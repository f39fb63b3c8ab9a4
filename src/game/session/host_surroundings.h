#pragma once

#include <optional>
#include <vector>

#include "game/messages/game_bodies.h"

/// The obstacle ids that belong to the stage's own elements: `base` to `base + size - 1`.
struct StageIdWindow {
    std::int32_t base = 0;
    std::int32_t size = 0;

    bool Contains(std::int32_t id) const { return id >= base && id < base + size; }
};

/// What the host engine needs of the game that runs in its own process. It asks only during its tick.
class HostSurroundings {
public:
    virtual ~HostSurroundings() = default;

    /// The member bit of this process's own client; 0 until it has logged in.
    virtual MemberBit OwnPlayerBit() const = 0;

    /// This process's own client has received the whole world.
    virtual bool HasPerfectSync() const = 0;

    /// How far this process's own world has got, in seconds.
    virtual double WorldTime() const = 0;

    /// The physics step in seconds; nothing without a physics world.
    virtual std::optional<float> PhysicsStep() const = 0;

    /// Nothing without a game frame.
    virtual std::optional<StageIdWindow> StageIds() const = 0;

    /// Every tagged object, with its current parameters.
    virtual std::vector<ObjectAnnouncement> CurrentObjects() const = 0;

    /// Runs the host's game rules; true when they sent something with that stamp.
    virtual bool StepRules(double stamp, float step) = 0;
};
