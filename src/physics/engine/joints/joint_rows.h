#pragma once

#include <span>

#include "physics/engine/solver/lcp.h"
#include "physics/engine/support/rotation.h"

/// Error reduction: the share of a joint's error that one step removes.
inline constexpr float kPhysErp = 0.2f;
/// Constraint force mixing: how far a row gives way under load. It keeps redundant rows solvable.
inline constexpr float kPhysCfm = 1e-5f;

/// What one constraint row asks of one body's linear and angular velocity, both in world axes.
struct JacobianRow {
    Vec3 linear{};
    Vec3 angular{};

    JacobianRow operator-() const { return {-linear, -angular}; }
};

/// One scalar constraint: J1 v1 + J2 v2 = c - cfm f, with its force f between lo and hi.
struct ConstraintRow {
    JacobianRow j1;
    JacobianRow j2;  ///< Not read if the joint has no second body.
    float c = 0.0f;
    float cfm = kPhysCfm;
    float lo = -kPhysInfinity;
    float hi = kPhysInfinity;
    /// A row of the same joint whose force scales this row's bounds.
    int findex = kNoFrictionIndex;
};

/// How many rows a joint needs in this step, and how many of them are unbounded.
struct JointRowCounts {
    int m = 0;
    int nub = 0;
};

/// The rows for a joint to fill, each still as `ConstraintRow` starts out.
struct JointRowFill {
    float fps = 0.0f;  ///< 1 / dt
    float erp = kPhysErp;
    std::span<ConstraintRow> rows;

    /// The velocity that an error of 1 calls for.
    float ErrorRate() const { return fps * erp; }
};
