#pragma once

#include <array>

#include "physics/engine/joints/limit_motor.h"
#include "physics/engine/joints/zyn_joint.h"

/// Limits and drives the relative rotation of two bodies about up to three axes, and holds nothing else.
class AngularMotorJoint final : public ZynJoint {
public:
    enum class Mode : int {
        User = 0,   ///< Axes and angles are whatever is put into `axes`.
        Euler = 1,  ///< Axis 0 is in the first body, axis 2 in the second, axis 1 square to both; angles are measured.
    };
    enum class Frame : int { World = 0, Body1 = 1, Body2 = 2 };

    struct Axis {
        Frame frame = Frame::World;  ///< What `direction` is given in. Not read in Euler mode.
        Vec3 direction{};
        float angle = 0.0f;
        LimitMotor limitMotor;
    };
    using WorldAxes = std::array<Vec3, 3>;

    AngularMotorJoint(ZynWorld& world, std::uint32_t serial) : ZynJoint(world, serial) {}

    JointType GetType() const override { return JointType::AngularMotor; }
    JointRowCounts GetInfo1() override;
    void GetInfo2(const JointRowFill& fill) override;

    WorldAxes ComputeGlobalAxes() const;
    void ComputeEulerAngles(const WorldAxes& world);

    Mode mode = Mode::Euler;
    int axisCount = 3;  ///< 0 to 3.
    std::array<Axis, 3> axes;
    /// Where the Euler angles are 0: axis 2 in the first body's axes, and axis 0 in the second's.
    BodyVectors references;

private:
    Vec3 ToWorld(Frame frame, const Vec3& v) const;
};
