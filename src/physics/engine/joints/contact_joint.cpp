#include "physics/engine/joints/contact_joint.h"

#include <algorithm>

#include "physics/engine/bodies/zyn_body.h"
#include "physics/engine/joints/joint_geometry.h"

namespace {

float VelocityAlong(const JacobianRow& jacobian, const ZynBody* body) {
    if (!body) return 0.0f;
    return Dot(jacobian.linear, body->LinearVel()) + Dot(jacobian.angular, body->VectorToWorld(body->AngularVel()));
}

}  // namespace

JointRowCounts ContactJoint::GetInfo1() {
    surface.mu = std::max(surface.mu, 0.0f);
    if (surface.mu2) surface.mu2 = std::max(*surface.mu2, 0.0f);

    JointRowCounts counts{.m = 1};
    for (const float mu : {surface.mu, surface.mu2.value_or(surface.mu)}) {
        if (mu > 0.0f) ++counts.m;
        if (mu == kPhysInfinity) ++counts.nub;
    }
    return counts;
}

void ContactJoint::GetInfo2(const JointRowFill& fill) {
    const Vec3 normal = IsReversed() ? -contact.normal : contact.normal;
    FillNormalRow(fill, normal);
    if (fill.rows.size() < 2) return;

    const Vec3 tangent = surface.frictionDirection ? *surface.frictionDirection : FrictionPlaneSpace(normal).p;
    FillFrictionRow(fill.rows[1], tangent, surface.tangents[0], surface.mu);
    if (fill.rows.size() < 3) return;
    FillFrictionRow(fill.rows[2], Cross(normal, tangent), surface.tangents[1], surface.mu2.value_or(surface.mu));
}

void ContactJoint::SetJacobian(ConstraintRow& row, const Vec3& direction) const {
    row.j1 = {direction, Cross(contact.position - PoseOf(GetBody(0)).position, direction)};
    row.j2 = -JacobianRow{direction, Cross(contact.position - PoseOf(GetBody(1)).position, direction)};
}

void ContactJoint::FillNormalRow(const JointRowFill& fill, const Vec3& normal) const {
    ConstraintRow& row = fill.rows[0];
    SetJacobian(row, normal);
    row.c = fill.fps * surface.softErp.value_or(fill.erp) * contact.depth;
    row.cfm = surface.softCfm.value_or(row.cfm);
    row.lo = 0.0f;

    if (!(surface.bounce > 0.0f)) return;
    const float approach = -(VelocityAlong(row.j1, GetBody(0)) + VelocityAlong(row.j2, GetBody(1)));
    if (approach > surface.bounceVelocity) row.c = std::max(row.c, surface.bounce * approach);
}

void ContactJoint::FillFrictionRow(ConstraintRow& row, const Vec3& direction, const ContactSurface::Tangent& tangent,
                                   float mu) const {
    SetJacobian(row, direction);
    row.c = tangent.motion;
    row.cfm = tangent.slip;
    row.lo = -mu;
    row.hi = mu;
    if (tangent.boundedByNormalForce) row.findex = 0;
}
