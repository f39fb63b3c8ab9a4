#include "physics/engine/solver/island_stepper.h"

#include <algorithm>

#include "core/util/scratch_alloc.h"
#include "physics/engine/bodies/zyn_body.h"
#include "physics/engine/bodies/zyn_island.h"
#include "physics/engine/joints/contact_joint.h"
#include "physics/engine/solver/dense_kernels.h"
#include "physics/engine/solver/lcp.h"
#include "physics/engine/solver/ldlt.h"
#include "physics/engine/support/phys_profiler.h"

namespace {

float Dot(const JacobianRow& a, const JacobianRow& b) {
    return Dot(a.linear, b.linear) + Dot(a.angular, b.angular);
}

using Lanes = float __attribute__((vector_size(16)));

Lanes ToLanes(const Vec3& v) {
    return Lanes{v.x, v.y, v.z, 0.0f};
}

Vec3 ToVec3(Lanes v) {
    return {v[0], v[1], v[2]};
}

Lanes Splat(float value) {
    return Lanes{value, value, value, value};
}

}  // namespace

IslandStepper::IslandStepper(const ZynIsland& island, float dt, ScratchAlloc& scratch, PhysProfiler* profiler)
    : island_(island), invDt_(1.0f / dt), scratch_(scratch), profiler_(profiler) {
    bodies_ = scratch_.AllocArray<SolverBody>(island.Bodies().Size());
    for (ZynBody* body : island.Bodies()) bodies_[body->IslandIndex()].body = body;
}

int IslandStepper::CountRows() {
    ProfileScope phase(profiler_, PhysTimer::RowCounts);
    GatherRowCounts();
    phase.Next(PhysTimer::RowOffsets);
    AssignRowOffsets();
    return rowCount_;
}

void IslandStepper::GatherRowCounts() {
    joints_ = scratch_.AllocArray<ActiveJoint>(island_.Joints().Size());
    int kept = 0;
    for (ZynJoint* joint : island_.Joints()) {
        const auto [m, nub] = joint->GetInfo1();
        joint->tag_ = m > 0 ? kept++ : ZynJoint::kNoRows;
        if (m <= 0) continue;

        ActiveJoint& active = joints_[joint->tag_] = {joint, m, nub};
        for (const ZynBody* body : joint->bodies_) {
            if (body) active.sides[active.sideCount++].body = &bodies_[body->IslandIndex()];
        }
    }
    joints_ = joints_.first(kept);
}

// Unbounded rows come first, where the solver can take them all in one factorization.
void IslandStepper::AssignRowOffsets() {
    const auto assign = [this](auto belongs) {
        for (ActiveJoint& joint : joints_) {
            if (!belongs(joint)) continue;
            joint.first = rowCount_;
            rowCount_ += joint.m;
        }
    };
    assign([](const ActiveJoint& joint) { return joint.IsUnbounded(); });
    leadingUnbounded_ = rowCount_;
    assign([](const ActiveJoint& joint) { return !joint.IsUnbounded() && joint.nub > 0; });
    assign([](const ActiveJoint& joint) { return joint.nub == 0; });
}

void IslandStepper::PrepareRows() {
    ProfileScope phase(profiler_, PhysTimer::WorldInvInertia);
    ComputeWorldInvInertia();
    phase.Next(PhysTimer::Jacobians);
    FillJacobians();
    phase.Next(PhysTimer::WeightedJacobian);
    ComputeInvMassJacobian();
    LoadMotion();
}

void IslandStepper::LoadMotion() {
    for (SolverBody& solverBody : bodies_) {
        const ZynBody& body = *solverBody.body;
        const Mat3& r = body.Pose().rotation;
        for (int i = 0; i < 3; ++i) {
            solverBody.rotationRows[i] = ToLanes(r[i]);
            solverBody.rotationColumns[i] = ToLanes(r.Column(i));
        }
        solverBody.force = ToLanes(body.GetForce());
        solverBody.torque = ToLanes(body.GetTorque());
        solverBody.invMass = Splat(body.InvMass());
        solverBody.bodyInvInertia = ToLanes(body.InvInertia());
        solverBody.linearVelPerDt = ToLanes(body.LinearVel() * invDt_);
        solverBody.angularVelPerDt = ToLanes(body.AngularVel() * invDt_);
    }
}

void IslandStepper::StoreForces() {
    for (const SolverBody& solverBody : bodies_) {
        solverBody.body->SetForce(ToVec3(solverBody.force));
        solverBody.body->SetTorque(ToVec3(solverBody.torque));
    }
}

void IslandStepper::ComputeWorldInvInertia() {
    for (SolverBody& solverBody : bodies_) {
        const Mat3& r = solverBody.body->Pose().rotation;
        const Vec3& d = solverBody.body->InvInertia();
        solverBody.invInertia = Mat3MultiplyByTransposed({{Times(r[0], d), Times(r[1], d), Times(r[2], d)}}, r);
    }
}

void IslandStepper::FillJacobians() {
    rows_ = scratch_.AllocArray<ConstraintRow>(rowCount_);
    for (const ActiveJoint& joint : joints_) {
        joint.joint->GetInfo2({.fps = invDt_, .rows = rows_.subspan(joint.first, joint.m)});
    }
}

void IslandStepper::ComputeInvMassJacobian() {
    JacobianRow* next = scratch_.AllocArray<JacobianRow>(4 * rowCount_).data();
    for (ActiveJoint& joint : joints_) {
        const int groups = (joint.m + 3) / 4;
        joint.rhsBase = scratch_.AllocArray<Lanes>(groups).data();
        for (int i = 0; i < joint.m; ++i) joint.rhsBase[i / 4][i % 4] = rows_[joint.first + i].c * invDt_;

        for (int s = 0; s < joint.sideCount; ++s, next += 2 * joint.m) {
            JointSide& side = joint.sides[s];
            side.jacobian = next;
            side.weighted = next + joint.m;
            side.linear = scratch_.AllocArray<Lanes>(2 * joint.m).data();
            side.angular = side.linear + joint.m;
            side.groups = scratch_.AllocArray<RowGroup>(groups).data();
            for (int i = 0; i < joint.m; ++i) {
                const ConstraintRow& row = rows_[joint.first + i];
                const JacobianRow& jacobian = side.jacobian[i] = s == 0 ? row.j1 : row.j2;
                side.weighted[i] = {jacobian.linear * side.body->body->InvMass(),
                                    side.body->invInertia * jacobian.angular};
                side.linear[i] = ToLanes(jacobian.linear);
                side.angular[i] = ToLanes(jacobian.angular);
                RowGroup& group = side.groups[i / 4];
                for (int c = 0; c < 3; ++c) {
                    group.linear[c][i % 4] = jacobian.linear[c];
                    group.angular[c][i % 4] = jacobian.angular[c];
                }
            }
        }
    }
}

void IslandStepper::BuildSystemMatrix(float* a, int nskip) const {
    for (const SolverBody& body : bodies_) AddCouplingBlocks(body, a, nskip);
    for (const ActiveJoint& joint : joints_) BuildJointBlock(joint, a + joint.first * nskip + joint.first, nskip);
}

// Two joints affect each other only through a body that they share.
void IslandStepper::AddCouplingBlocks(const SolverBody& body, float* a, int nskip) const {
    for (const ZynJoint* rowJoint : body.body->Joints()) {
        for (const ZynJoint* columnJoint : body.body->Joints()) {
            if (rowJoint->tag_ == ZynJoint::kNoRows || columnJoint->tag_ == ZynJoint::kNoRows) continue;
            const ActiveJoint& lower = joints_[rowJoint->tag_];
            const ActiveJoint& upper = joints_[columnJoint->tag_];
            if (lower.first <= upper.first) continue;

            const JacobianRow* weighted = lower.SideOf(body).weighted;
            const JacobianRow* jacobian = upper.SideOf(body).jacobian;
            for (int i = 0; i < lower.m; ++i) {
                float* row = a + (lower.first + i) * nskip + upper.first;
                for (int k = 0; k < upper.m; ++k) row[k] += Dot(weighted[i], jacobian[k]);
            }
        }
    }
}

void IslandStepper::BuildJointBlock(const ActiveJoint& joint, float* block, int nskip) const {
    for (int i = 0; i < joint.m; ++i) {
        float* row = block + i * nskip;
        for (const JointSide& side : joint.Sides()) {
            for (int k = 0; k <= i; ++k) row[k] += Dot(side.weighted[i], side.jacobian[k]);
        }
        row[i] += rows_[joint.first + i].cfm * invDt_;
    }
}

void IslandStepper::BuildRhs(float* b) const {
    for (const ActiveJoint& joint : joints_) BuildJointRhs(joint, b + joint.first);
}

/// W F + v / dt, in world axes: the velocity that the body would reach with no further force, over dt. Each of its
/// six components is given in all four lanes.
inline IslandStepper::RowGroup IslandStepper::FreeMotion(const SolverBody& body) {
    const Lanes linear = body.force * body.invMass + body.linearVelPerDt;
    const Lanes turn = body.bodyInvInertia * body.torque + body.angularVelPerDt;  // Body axes.
    const Lanes* r = body.rotationColumns;
    const Lanes angular = r[0] * Splat(turn[0]) + r[1] * Splat(turn[1]) + r[2] * Splat(turn[2]);
    return {{Splat(linear[0]), Splat(linear[1]), Splat(linear[2])},
            {Splat(angular[0]), Splat(angular[1]), Splat(angular[2])}};
}

// Row by row, b = c / dt - (J1 . motion1 + J2 . motion2), four rows at a time: the two bodies' terms are summed
// first, then taken from c / dt.
void IslandStepper::BuildJointRhs(const ActiveJoint& joint, float* b) const {
    std::array<Lanes, kRowGroups> motionTerms{};
    const int groups = (joint.m + 3) / 4;
    for (int s = 0; s < joint.sideCount; ++s) {
        const JointSide& side = joint.sides[s];
        const RowGroup motion = FreeMotion(*side.body);
        for (int g = 0; g < groups; ++g) {
            const RowGroup& rows = side.groups[g];
            const Lanes linear = rows.linear[0] * motion.linear[0] + rows.linear[1] * motion.linear[1] +
                                 rows.linear[2] * motion.linear[2];
            const Lanes angular = rows.angular[0] * motion.angular[0] + rows.angular[1] * motion.angular[1] +
                                  rows.angular[2] * motion.angular[2];
            const Lanes term = linear + angular;
            motionTerms[g] = s == 0 ? term : motionTerms[g] + term;
        }
    }
    for (int i = 0; i < joint.m; ++i) b[i] = joint.rhsBase[i / 4][i % 4] - motionTerms[i / 4][i % 4];
}

void IslandStepper::ApplyConstraintForces(const float* x) {
    for (const ActiveJoint& joint : joints_) ApplyJointForces(joint, x + joint.first);
    for (SolverBody& body : bodies_) HandOverSums(body);
}

void IslandStepper::ApplyJointForces(const ActiveJoint& joint, const float* x) {
    for (int s = 0; s < joint.sideCount; ++s) {
        const JointSide& side = joint.sides[s];
        Lanes force = side.body->forceSum;
        Lanes torque = side.body->torqueSum;
        for (int i = 0; i < joint.m; ++i) {
            const Lanes share = Splat(x[i]);
            force = force + side.linear[i] * share;
            torque = torque + side.angular[i] * share;
        }
        side.body->forceSum = force;
        side.body->torqueSum = torque;
        if (JointFeedback* feedback = joint.joint->feedback[s].get()) *feedback = {ToVec3(force), ToVec3(torque)};
    }
}

// The torque sum goes from world axes into the body's, by R^T.
void IslandStepper::HandOverSums(SolverBody& body) {
    const Lanes* r = body.rotationRows;
    const Lanes sum = body.torqueSum;
    body.force = body.force + body.forceSum;
    body.torque = body.torque + (r[0] * Splat(sum[0]) + r[1] * Splat(sum[1]) + r[2] * Splat(sum[2]));
    body.forceSum = body.torqueSum = Lanes{};
}

void IslandStepper::SolveDirect() {
    if (rowCount_ == 0) return;
    PrepareRows();

    ProfileScope phase(profiler_, PhysTimer::SolverArrays);
    const int m = rowCount_;
    const auto floats = [this](int count) { return scratch_.AllocArray<float>(count).data(); };
    const LcpProblem problem{.n = m,
                             .nub = leadingUnbounded_,
                             .a = floats(m * PaddedStride(m)),
                             .b = floats(m),
                             .x = floats(m),
                             .w = floats(m),
                             .lo = floats(m),
                             .hi = floats(m),
                             .findex = scratch_.AllocArray<int>(m).data()};
    for (const ActiveJoint& joint : joints_) {
        for (int i = joint.first; i < joint.first + joint.m; ++i) {
            problem.lo[i] = rows_[i].lo;
            problem.hi[i] = rows_[i].hi;
            problem.findex[i] = rows_[i].findex == kNoFrictionIndex ? kNoFrictionIndex : joint.first + rows_[i].findex;
        }
    }

    phase.Next(PhysTimer::SystemMatrix);
    BuildSystemMatrix(problem.a, PaddedStride(m));

    phase.Next(PhysTimer::RightHandSide);
    BuildRhs(problem.b);

    phase.Next(PhysTimer::LcpSolve);
    SolveLcp(scratch_, problem);

    phase.Next(PhysTimer::ForceApplication);
    ApplyConstraintForces(problem.x);
    StoreForces();
}

void IslandStepper::SolveIterative(int iterations) {
    if (rowCount_ == 0) return;
    // Every sweep may add friction up to the bound, so each gets its share of it.
    for (const ActiveJoint& joint : joints_) {
        if (joint.joint->GetType() != JointType::Contact) continue;
        static_cast<ContactJoint*>(joint.joint)->surface.mu *= 1.0f / static_cast<float>(iterations);
    }
    PrepareRows();

    ProfileScope phase(profiler_, PhysTimer::SystemMatrix);
    const std::span<JointBlock> blocks = scratch_.AllocArray<JointBlock>(joints_.size());
    std::ranges::transform(joints_, blocks.begin(),
                           [this](const ActiveJoint& joint) { return PrepareJointBlock(joint); });

    phase.Next(PhysTimer::LcpSolve);
    for (int sweep = 0; sweep < iterations; ++sweep) {
        for (std::size_t j = 0; j < joints_.size(); ++j) {
            std::array<float, kMaxJointRows> x{};
            SolveJoint(joints_[j], blocks[j], x.data());
            ApplyJointForces(joints_[j], x.data());
            for (const JointSide& side : joints_[j].Sides()) HandOverSums(*side.body);
        }
    }
    StoreForces();
}

IslandStepper::JointBlock IslandStepper::PrepareJointBlock(const ActiveJoint& joint) const {
    const int nskip = PaddedStride(joint.m);
    float* a = scratch_.AllocArray<float>(joint.m * (nskip + 1)).data();
    const JointBlock block{a, a + joint.m * nskip};
    BuildJointBlock(joint, block.a, nskip);
    if (joint.IsUnbounded()) {
        FactorLdlt(scratch_, block.a, block.d, joint.m, nskip);
        return block;
    }
    return WithLeadingFactor(joint, block);
}

// Every solve of the joint would factor its unbounded rows alike. That can be done once, if they lead and the solver
// thus finds them where they are.
IslandStepper::JointBlock IslandStepper::WithLeadingFactor(const ActiveJoint& joint, JointBlock block) const {
    const auto unbounded = [&](int i) {
        const ConstraintRow& row = rows_[joint.first + i];
        return row.findex == kNoFrictionIndex && row.lo == -kPhysInfinity && row.hi == kPhysInfinity;
    };
    int leading = 0;
    while (leading < joint.m && unbounded(leading)) ++leading;
    for (int i = leading; i < joint.m; ++i) {
        if (unbounded(i)) return block;
    }
    if (leading == 0) return block;

    const int nskip = PaddedStride(joint.m);
    block.factor = scratch_.AllocArray<float>(leading * nskip + leading).data();
    block.factorD = block.factor + leading * nskip;
    block.factored = leading;
    for (int k = 0; k < leading; ++k) CopyFloats(block.factor + k * nskip, block.a + k * nskip, k + 1);
    FactorLdlt(scratch_, block.factor, block.factorD, leading, nskip);
    return block;
}

void IslandStepper::SolveJoint(const ActiveJoint& joint, const JointBlock& block, float* x) const {
    const int nskip = PaddedStride(joint.m);
    if (joint.IsUnbounded()) {
        BuildJointRhs(joint, x);
        return SolveSmallLdlt(block.a, block.d, x, joint.m);
    }

    float b[kMaxJointRows], w[kMaxJointRows], lo[kMaxJointRows], hi[kMaxJointRows];
    int findex[kMaxJointRows];
    BuildJointRhs(joint, b);
    for (int i = 0; i < joint.m; ++i) {
        const ConstraintRow& row = rows_[joint.first + i];
        lo[i] = row.lo;
        hi[i] = row.hi;
        findex[i] = row.findex;
    }
    // The solver finds the unbounded rows by itself. Those of a contact are not its first.
    LcpProblem problem{.n = joint.m,
                       .nub = 0,
                       .a = block.a,
                       .b = b,
                       .x = x,
                       .w = w,
                       .lo = lo,
                       .hi = hi,
                       .findex = findex,
                       .factor = block.factor,
                       .factorD = block.factorD,
                       .factored = block.factored};
    if (SolveLcpShortcut(problem)) return;
    // The pivoting uses up A, and the block serves every sweep.
    float a[kMaxJointRows * PaddedStride(kMaxJointRows)];
    CopyFloats(a, block.a, joint.m * nskip);
    problem.a = a;
    SolveLcpByPivoting(scratch_, problem);
}
