#pragma once

#include <optional>

#include "physics/engine/joints/limit_motor.h"
#include "physics/engine/joints/zyn_joint.h"
#include "physics/scene/elements/engine_handles.h"
#include "physics/scene/elements/scene_element.h"

/// Owns one joint, and reaches anchors, axes and stops alike whatever its type.
///
///   ball: anchor          hinge: anchor, axis 0      universal: anchor, axes 0 and 1
///   slider: axis 0        fixed and angular motor: none of them
///
/// Every axis has a low and a high stop. What a joint does not have cannot be set (false) and reads as nothing.
/// Anchors and axes are in world coordinates, so attach the joint first.
class ConstraintElement final : public MemberElement {
public:
    static constexpr ElementKind kKind = ElementKind::Constraint;
    static constexpr int kMaxAxes = 2;

    /// Without a world, or for a type not listed above, it has no joint.
    ConstraintElement(JointType type, ZynEnvironment* world);

    ElementKind GetKind() const override { return kKind; }
    ZynJoint* GetJoint() const { return joint_.get(); }

    bool SetAnchor(const Vec3& point);
    std::optional<Vec3> GetAnchor() const;
    bool SetAxis(int axis, const Vec3& direction);
    std::optional<Vec3> GetAxis(int axis) const;

    LimitMotor* GetStopRecord(int axis) const;
    bool SetLowStop(int axis, float value) { return SetStop(axis, &LimitMotor::lowStop, value); }
    bool SetHighStop(int axis, float value) { return SetStop(axis, &LimitMotor::highStop, value); }
    std::optional<float> GetLowStop(int axis) const { return GetStop(axis, &LimitMotor::lowStop); }
    std::optional<float> GetHighStop(int axis) const { return GetStop(axis, &LimitMotor::highStop); }

private:
    bool SetStop(int axis, float LimitMotor::*stop, float value);
    std::optional<float> GetStop(int axis, float LimitMotor::*stop) const;

    WorldHandle<ZynJoint> joint_;
};
