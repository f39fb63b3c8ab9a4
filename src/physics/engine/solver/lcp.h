#pragma once

class ScratchAlloc;

/// The friction index of a row whose bounds are its own.
inline constexpr int kNoFrictionIndex = -1;

/// A boxed linear complementarity problem: find x and w with A x = b + w such that for every row
///
///     x = lo and w >= 0,   or   x = hi and w <= 0,   or   lo < x < hi and w = 0.
///
/// A is symmetric and positive definite, and lo <= 0 <= hi. A row with a friction index f is bounded by
/// +-|hi x[f]| instead. The arrays belong to the caller; solving uses up all of them but x and w.
struct LcpProblem {
    int n = 0;
    int nub = 0;         ///< This many leading rows are known to be unbounded.
    float* a = nullptr;  ///< Rows of `PaddedStride(n)` floats. Only the lower triangle is read.
    float* b = nullptr;
    float* x = nullptr;
    float* w = nullptr;
    float* lo = nullptr;
    float* hi = nullptr;
    int* findex = nullptr;  ///< May be null.

    /// The L D L^T factor of the leading `factored` rows of A, as `FactorLdlt` leaves it, if the caller has it
    /// already. It is used if those are exactly the rows that the solver finds unbounded, none of them moved.
    const float* factor = nullptr;
    const float* factorD = nullptr;
    int factored = 0;
};

/// Solves the problem by pivoting. If rounding leaves no way forward, it says so through `PhysLog` and leaves the rows
/// that it has not reached at zero.
void SolveLcp(ScratchAlloc& scratch, const LcpProblem& problem);

/// Solves the problem as `SolveLcp` does if it is of a kind for which there is a shortcut and it takes one of the
/// common courses; A is only read then. Otherwise it returns false and has changed nothing.
bool SolveLcpShortcut(const LcpProblem& problem);

/// The same, always by the general pivoting, without the shortcut that `SolveLcp` takes for the common courses of a
/// contact's rows. Both give the same bits.
void SolveLcpByPivoting(ScratchAlloc& scratch, const LcpProblem& problem);
