#pragma once

#include <optional>

#include "game/command/command_filter.h"

class CNetTag;

/// How a character moves; `CommandValues` explains each number.
struct Gait {
    float speed = 0.0f;
    float turnRate = 0.0f;
    float sideSpeed = 0.0f;
    float exponent = 0.0f;
};

/// A motion that also moves the character.
struct ActionCommand {
    std::int32_t motionState = 0;
    std::int32_t action = 0;
    Vec3 direction;
    Gait gait;
    bool repeat = false;             ///< Acts in every step until it is replaced, and is not sent again meanwhile.
    bool setVelocity = false;        ///< Rather than drive towards it.
    std::optional<float> releaseAt;  ///< The motion progress at which the hands let go.
};

/// Keeps a character going until the next order.
struct MoveOrder {
    std::int32_t motionState = 0;  ///< A walk, run, climb or jump.
    Gait gait;
    std::optional<Vec3> target;  ///< Without one, straight ahead.
    std::optional<float> yaw;    ///< The heading to face.
    bool setVelocity = false;
};

/// What the hands do.
enum class AiMode : int {
    GrabNearest = 0,
    ThrowNow = 1,
    /// Starts a throw that names `SetCommandImpl::throwPower` as its release point but does not let go: the thinking
    /// asks for `ThrowNow` once the motion has got that far.
    Throw = 2,
    Absorb = 3,
};

/// Builds the commands of the player and the NPCs, filters them, and sends them to the host. Main thread only.
class SetCommandImpl {
public:
    /// A release point that lets go at once.
    static constexpr float kReleaseNow = -1.0f;

    /// Stands still, with or without something in its hands.
    void SendIdle(ObjectKey character);
    void SendMotion(ObjectKey character, std::int32_t motionState, std::int32_t action);
    void SendActionCommand(const CNetTag& character, const ActionCommand& action);
    void SendDirectedAction(const CNetTag& character, std::int32_t motionState, std::int32_t action,
                            std::optional<float> releaseAt, std::optional<Vec3> direction = {});

    /// Stops the character dead, for that motion.
    void SendStop(const CNetTag& character, std::int32_t motionState, std::int32_t action);

    /// False when there is no such character.
    bool SendMoveOrder(ObjectKey character, const MoveOrder& order);

    /// False, with nothing sent, when a grab finds the hands full or a throw finds them empty.
    bool SendAiMode(AiMode mode, CNetTag& character, std::int32_t motionState);

    /// Throws what the hands hold, letting go by themselves at the motion progress `releaseAt`, or at once with
    /// `kReleaseNow`. False, with nothing sent, when the hands are empty.
    bool SendThrow(const CNetTag& character, std::int32_t motionState, float releaseAt);
    void SendShootCommand(ObjectKey ball, const CNetTag& holder);

    /// True when the command is to be sent.
    bool Filter(ZYN_COMMAND& command, float quantum) { return filter_.Pass(command, quantum, load); }
    const ZYN_COMMAND* LastSent(ObjectKey key) const { return filter_.LastSent(key); }

    SendLoad load;

    /// The motion progress at which a throw lets go.
    float throwPower = 0.35f;

private:
    void Send(ZYN_COMMAND command);

    CommandFilter filter_;
};
