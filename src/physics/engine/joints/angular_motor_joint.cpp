#include "physics/engine/joints/angular_motor_joint.h"

#include "core/util/det_math.h"

Vec3 AngularMotorJoint::ToWorld(Frame frame, const Vec3& v) const {
    return frame == Frame::World ? v : PoseOf(GetBody(frame == Frame::Body1 ? 0 : 1)).rotation * v;
}

AngularMotorJoint::WorldAxes AngularMotorJoint::ComputeGlobalAxes() const {
    WorldAxes world{};
    if (mode == Mode::Euler) {
        world[0] = ToWorld(Frame::Body1, axes[0].direction);
        world[2] = ToWorld(Frame::Body2, axes[2].direction);
        world[1] = NormalizedChecked(Cross(world[2], world[0]));
    } else {
        for (int i = 0; i < axisCount; ++i) world[i] = ToWorld(axes[i].frame, axes[i].direction);
    }
    return world;
}

void AngularMotorJoint::ComputeEulerAngles(const WorldAxes& world) {
    const Vec3 reference1 = ToWorld(Frame::Body1, references.inBody1);
    const Vec3 reference2 = ToWorld(Frame::Body2, references.inBody2);
    axes[0].angle = -det::Atan2(Dot(Cross(world[0], reference1), world[2]), Dot(world[2], reference1));
    axes[1].angle = -det::Atan2(Dot(world[2], world[0]), Dot(world[2], Cross(world[0], world[1])));
    axes[2].angle = -det::Atan2(Dot(reference2, world[1]), Dot(reference2, Cross(world[1], world[2])));
}

JointRowCounts AngularMotorJoint::GetInfo1() {
    if (mode == Mode::Euler) ComputeEulerAngles(ComputeGlobalAxes());
    if (lock) return {3, 3};

    JointRowCounts counts;
    for (int i = 0; i < axisCount; ++i) {
        LimitMotor& limitMotor = axes[i].limitMotor;
        if (limitMotor.TestRotationalLimit(axes[i].angle) || limitMotor.IsPowered()) ++counts.m;
    }
    return counts;
}

void AngularMotorJoint::GetInfo2(const JointRowFill& fill) {
    if (lock) {
        const PhysQuat unconstrained = RelativeOrientation(GetBody(0), GetBody(1), PoseCopy::Next);
        return AddOrientationRows(*this, fill.rows, unconstrained, fill.ErrorRate());
    }
    const WorldAxes world = ComputeGlobalAxes();
    for (int i = 0, row = 0; i < axisCount; ++i) row += axes[i].limitMotor.AddRow(*this, fill, row, world[i]);
}
