#include "physics/scene/elements/constraint_element.h"

#include "physics/engine/joints/angular_motor_joint.h"
#include "physics/engine/joints/ball_joint.h"
#include "physics/engine/joints/hinge_joint.h"
#include "physics/engine/joints/slider_joint.h"
#include "physics/engine/joints/universal_joint.h"
#include "physics/engine/zyn_environment.h"

namespace {

ZynJoint* CreateJoint(JointType type, ZynEnvironment& world) {
    switch (type) {
        case JointType::Ball: return world.CreateBall();
        case JointType::Hinge: return world.CreateHinge();
        case JointType::Universal: return world.CreateUniversal();
        case JointType::Slider: return world.CreateSlider();
        case JointType::Fixed: return world.CreateFixed();
        case JointType::AngularMotor: return world.CreateAngularMotor();
        default: return nullptr;
    }
}

/// The joint under its own class, if it is of that class and has the axis.
template <class Joint>
Joint* WithAxis(ZynJoint* joint, int axis) {
    constexpr int kAxes = std::is_same_v<Joint, UniversalJoint> ? 2 : 1;
    return axis >= 0 && axis < kAxes ? dynamic_cast<Joint*>(joint) : nullptr;
}

}  // namespace

ConstraintElement::ConstraintElement(JointType type, ZynEnvironment* world)
    : joint_(world ? CreateJoint(type, *world) : nullptr, {world}) {}

bool ConstraintElement::SetAnchor(const Vec3& point) {
    if (auto* ball = dynamic_cast<BallJoint*>(GetJoint())) {
        ball->SetAnchor(point);
    } else if (auto* pivot = dynamic_cast<PivotJoint*>(GetJoint())) {
        pivot->SetAnchor(point);
    } else {
        return false;
    }
    return true;
}

std::optional<Vec3> ConstraintElement::GetAnchor() const {
    if (const auto* ball = dynamic_cast<BallJoint*>(GetJoint())) return ball->GetAnchor();
    if (const auto* pivot = dynamic_cast<PivotJoint*>(GetJoint())) return pivot->GetAnchor();
    return std::nullopt;
}

bool ConstraintElement::SetAxis(int axis, const Vec3& direction) {
    if (auto* hinge = WithAxis<HingeJoint>(GetJoint(), axis)) {
        hinge->SetAxis(direction);
    } else if (auto* universal = WithAxis<UniversalJoint>(GetJoint(), axis)) {
        universal->SetAxis(axis, direction);
    } else if (auto* slider = WithAxis<SliderJoint>(GetJoint(), axis)) {
        slider->SetAxis(direction);
    } else {
        return false;
    }
    return true;
}

std::optional<Vec3> ConstraintElement::GetAxis(int axis) const {
    if (const auto* hinge = WithAxis<HingeJoint>(GetJoint(), axis)) return hinge->GetAxis();
    if (const auto* universal = WithAxis<UniversalJoint>(GetJoint(), axis)) return universal->GetAxis(axis);
    if (const auto* slider = WithAxis<SliderJoint>(GetJoint(), axis)) return slider->GetAxis();
    return std::nullopt;
}

LimitMotor* ConstraintElement::GetStopRecord(int axis) const {
    if (auto* hinge = WithAxis<HingeJoint>(GetJoint(), axis)) return &hinge->limitMotor;
    if (auto* universal = WithAxis<UniversalJoint>(GetJoint(), axis)) return &universal->limitMotors[axis];
    if (auto* slider = WithAxis<SliderJoint>(GetJoint(), axis)) return &slider->limitMotor;
    return nullptr;
}

bool ConstraintElement::SetStop(int axis, float LimitMotor::*stop, float value) {
    LimitMotor* const record = GetStopRecord(axis);
    if (record) record->*stop = value;
    return record != nullptr;
}

std::optional<float> ConstraintElement::GetStop(int axis, float LimitMotor::*stop) const {
    const LimitMotor* const record = GetStopRecord(axis);
    return record ? std::optional(record->*stop) : std::nullopt;
}
