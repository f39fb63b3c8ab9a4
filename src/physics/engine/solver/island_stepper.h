#pragma once

#include <array>
#include <span>

#include "core/util/math.h"

#include "physics/engine/joints/joint_rows.h"

class PhysProfiler;
class ScratchAlloc;
class ZynBody;
class ZynIsland;
class ZynJoint;

/// Computes the forces that make the joints of one island hold over one step, and adds them to its bodies.
///
/// With the joints' Jacobian J, the inverse masses W, the velocities v and the forces F on the bodies so far, the
/// forces f of the rows solve, within their bounds,
///
///     (J W J^T + cfm / dt) f = c / dt - J (W F + v / dt).
///
/// All its memory is scratch memory: it lives within a level that the caller has opened.
class IslandStepper {
public:
    IslandStepper(const ZynIsland& island, float dt, ScratchAlloc& scratch, PhysProfiler* profiler);

    /// Asks the joints for their rows and returns how many there are. Comes before either way of solving.
    int CountRows();

    /// Solves all rows as one problem. Exact, but cubic in their number.
    void SolveDirect();
    /// Solves one joint after the other, each seeing the forces of those before, in `iterations` sweeps. The bounds
    /// hold for what each solve adds, not for the total.
    void SolveIterative(int iterations);

private:
    static constexpr int kMaxJointRows = 6;
    /// Rows are taken four at a time where each row is worked on alike.
    static constexpr int kRowGroups = (kMaxJointRows + 3) / 4;

    /// Four floats that are worked on side by side, each as it would be alone: x, y, z and a fourth that stays
    /// unused, or the same quantity of four rows.
    using Lanes = float __attribute__((vector_size(16)));

    struct SolverBody {
        ZynBody* body = nullptr;
        Mat3 invInertia{};  ///< World axes, as are the two sums.
        Lanes forceSum{};
        Lanes torqueSum{};

        // What the solves read and change of the body, kept at hand while they run.
        Lanes force{};
        Lanes torque{};  ///< Body axes.
        Lanes rotationRows[3]{};
        Lanes rotationColumns[3]{};
        Lanes invMass{};
        Lanes bodyInvInertia{};
        Lanes linearVelPerDt{};
        Lanes angularVelPerDt{};  ///< Body axes.
    };

    /// The Jacobian of four rows of one side of a joint, component by component.
    struct RowGroup {
        Lanes linear[3];
        Lanes angular[3];
    };

    /// One body's side of a joint.
    struct JointSide {
        SolverBody* body = nullptr;
        JacobianRow* jacobian = nullptr;
        JacobianRow* weighted = nullptr;  ///< J W
        Lanes* linear = nullptr;          ///< The Jacobian once more, a row at a time.
        Lanes* angular = nullptr;
        RowGroup* groups = nullptr;
    };

    /// A joint that has rows in this step.
    struct ActiveJoint {
        ZynJoint* joint = nullptr;
        int m = 0;
        int nub = 0;
        int first = 0;  ///< Of its rows, among those of the island.
        int sideCount = 0;
        Lanes* rhsBase = nullptr;  ///< c / dt of its rows, by groups of four.
        std::array<JointSide, 2> sides;

        bool IsUnbounded() const { return nub == m; }
        std::span<const JointSide> Sides() const { return std::span(sides).first(sideCount); }
        const JointSide& SideOf(const SolverBody& body) const { return sides[sides[1].body == &body ? 1 : 0]; }
    };

    /// A joint's own block of the system, built once for all sweeps. Factored already if the joint is unbounded;
    /// otherwise the factor of its leading unbounded rows, if it has any, comes with it.
    struct JointBlock {
        float* a = nullptr;
        float* d = nullptr;
        float* factor = nullptr;
        float* factorD = nullptr;
        int factored = 0;
    };

    void GatherRowCounts();
    void AssignRowOffsets();

    void PrepareRows();
    void ComputeWorldInvInertia();
    void FillJacobians();
    void ComputeInvMassJacobian();
    void LoadMotion();
    void StoreForces();

    void BuildSystemMatrix(float* a, int nskip) const;
    void AddCouplingBlocks(const SolverBody& body, float* a, int nskip) const;
    void BuildJointBlock(const ActiveJoint& joint, float* block, int nskip) const;
    void BuildRhs(float* b) const;
    void BuildJointRhs(const ActiveJoint& joint, float* b) const;

    JointBlock PrepareJointBlock(const ActiveJoint& joint) const;
    JointBlock WithLeadingFactor(const ActiveJoint& joint, JointBlock block) const;
    void SolveJoint(const ActiveJoint& joint, const JointBlock& block, float* x) const;

    void ApplyConstraintForces(const float* x);
    static void ApplyJointForces(const ActiveJoint& joint, const float* x);
    static void HandOverSums(SolverBody& body);
    static RowGroup FreeMotion(const SolverBody& body);

    const ZynIsland& island_;
    float invDt_;
    ScratchAlloc& scratch_;
    PhysProfiler* profiler_;

    std::span<SolverBody> bodies_;
    std::span<ActiveJoint> joints_;
    std::span<ConstraintRow> rows_;
    int rowCount_ = 0;
    int leadingUnbounded_ = 0;
};
