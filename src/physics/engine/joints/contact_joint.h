#pragma once

#include <array>
#include <optional>

#include "physics/engine/colliders/contact_geom.h"
#include "physics/engine/joints/zyn_joint.h"

/// How two surfaces behave at a contact point.
struct ContactSurface {
    struct Tangent {
        float motion = 0.0f;  ///< The speed at which the surfaces are to pass each other, as on a conveyor belt.
        float slip = kPhysCfm;
        /// Makes mu a coefficient of the normal force instead of a force.
        bool boundedByNormalForce = false;
    };

    float friction = 0.0f;     ///< The materials' value that `mu` was made from. The rows do not read it.
    float mu = 0.0f;           ///< The largest friction force along each tangent.
    std::optional<float> mu2;  ///< Takes the place of `mu` for the second tangent.
    float bounce = 0.0f;
    float bounceVelocity = 0.0f;            ///< A slower approach does not bounce.
    std::optional<Vec3> frictionDirection;  ///< The first tangent: of unit length and square to the normal.
    std::optional<float> softErp;
    std::optional<float> softCfm;
    std::array<Tangent, 2> tangents;
};

/// Keeps two bodies from sinking into each other at one point, for one step.
///
/// One row along the normal, which can only push, and up to two friction rows.
class ContactJoint final : public ZynJoint {
public:
    ContactJoint(ZynWorld& world, std::uint32_t serial, const ContactSurface& contactSurface, const ContactGeom& point)
        : ZynJoint(world, serial), surface(contactSurface), contact(point) {}

    JointType GetType() const override { return JointType::Contact; }
    JointRowCounts GetInfo1() override;
    void GetInfo2(const JointRowFill& fill) override;

    ContactSurface surface;
    ContactGeom contact;

private:
    /// Makes the row measure how fast the bodies part at the contact along `direction`.
    void SetJacobian(ConstraintRow& row, const Vec3& direction) const;
    void FillNormalRow(const JointRowFill& fill, const Vec3& normal) const;
    void FillFrictionRow(ConstraintRow& row, const Vec3& direction, const ContactSurface::Tangent& tangent,
                         float mu) const;
};
