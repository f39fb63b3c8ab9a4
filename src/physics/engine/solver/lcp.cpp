#include "physics/engine/solver/lcp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/util/scratch_alloc.h"
#include "physics/engine/solver/dense_kernels.h"
#include "physics/engine/solver/ldlt.h"
#include "physics/surface/phys_log.h"

namespace {

constexpr float kUnbounded = std::numeric_limits<float>::infinity();

enum class Bound : int { Low = 0, High = 1 };

/// What ends a push of the driven row.
struct Pivot {
    enum class Kind { DrivenClamps, DrivenHitsBound, BoundedClamps, ClampedHitsBound };

    float step;
    Kind kind;
    int position;
    Bound bound = Bound::Low;
};

/// The working arrays of one solve of n rows, in `LcpArrays::Floats(n)` floats, `Ints(n)` ints and so on.
struct LcpArrays {
    static constexpr int Floats(int n) { return n * (PaddedStride(n) + 5) + 3 * n; }
    static constexpr int Ints(int n) { return 2 * n; }

    float** rows;
    float* floats;
    int* ints;
    Bound* bounds;
};

/// Room for the arrays of a solve of kRows rows, for problems small enough to solve on the stack.
template <int kRows>
struct LocalLcpArrays {
    LcpArrays Arrays() { return {rows.data(), floats.data(), ints.data(), bounds.data()}; }

    // Every float and int is written before it is read, so only the rest starts out cleared.
    std::array<float*, kRows> rows{};
    alignas(16) std::array<float, LcpArrays::Floats(kRows)> floats;
    std::array<int, LcpArrays::Ints(kRows)> ints;
    std::array<Bound, kRows> bounds{};
};

LcpArrays ScratchLcpArrays(ScratchAlloc& scratch, int n) {
    return {scratch.AllocArray<float*>(n).data(), scratch.AllocArray<float>(LcpArrays::Floats(n)).data(),
            scratch.AllocArray<int>(LcpArrays::Ints(n)).data(), scratch.AllocArray<Bound>(n).data()};
}

/// One run of the pivoting method.
///
/// The rows are driven, one at a time, into the clamped set C (w = 0) or the set N (x at a bound). Pushing the driven
/// row's x changes x over C and w over N, and where one of those reaches its limit, that row changes sets first.
///
/// The problem is kept permuted: C at the positions [0, nC), N in the nN positions behind, then the rows not yet
/// driven. The factor of A over C is updated as rows come and go, never made anew.
///
/// With kRows above 0 the problem has exactly that many rows, known while compiling.
template <int kRows>
class LcpState {
public:
    LcpState(const LcpProblem& problem, const LcpArrays& arrays)
        : size_(problem.n),
          nub_(problem.nub),
          nskip_(PaddedStride(Rows())),
          x_(problem.x),
          b_(problem.b),
          w_(problem.w),
          lo_(problem.lo),
          hi_(problem.hi),
          findex_(problem.findex),
          givenFactor_(problem.factor),
          givenD_(problem.factorD),
          factored_(problem.factored),
          rows_(arrays.rows),
          l_(arrays.floats),
          d_(l_ + Rows() * Stride()),
          dell_(d_ + Rows()),
          ell_(dell_ + Rows()),
          deltaX_(ell_ + Rows()),
          deltaW_(deltaX_ + Rows()),
          work_(deltaW_ + Rows()),
          callerRow_(arrays.ints),
          factorOrder_(callerRow_ + Rows()),
          bound_(arrays.bounds) {
        for (int k = 0; k < Rows(); ++k) {
            x_[k] = w_[k] = 0.0f;
            rows_[k] = problem.a + k * Stride();
            callerRow_[k] = k;
        }
    }

    void Solve() {
        GatherUnboundedRows();
        ClampUnboundedRows();
        const int firstFrictionRow = MoveFrictionRowsToEnd();
        for (int i = nub_; i < Rows(); ++i) {
            if (i == firstFrictionRow) SetFrictionBounds(i);
            if (!Drive(i)) break;
        }
        Unpermute(x_);
        Unpermute(w_);
    }

private:
    int Rows() const {
        if constexpr (kRows > 0) return kRows;
        return size_;
    }
    int Stride() const {
        if constexpr (kRows > 0) return PaddedStride(kRows);
        return nskip_;
    }

    bool IsFrictionRow(int k) const { return findex_ && findex_[k] >= 0; }

    void GatherUnboundedRows() {
        for (int k = nub_; k < Rows(); ++k) {
            if (IsFrictionRow(k) || lo_[k] != -kUnbounded || hi_[k] != kUnbounded) continue;
            movedUnbounded_ |= nub_ != k;
            SwapProblem(nub_++, k);
        }
    }

    void ClampUnboundedRows() {
        if (nub_ == 0) return;
        const bool given = givenFactor_ && factored_ == nub_ && !movedUnbounded_;
        for (int k = 0; k < nub_; ++k) {
            CopyFloats(l_ + k * Stride(), given ? givenFactor_ + k * Stride() : rows_[k], k + 1);
            factorOrder_[k] = k;
        }
        if (given) {
            CopyFloats(d_, givenD_, nub_);
        } else {
            FactorLdlt(l_, d_, nub_, Stride(), work_);
        }
        CopyFloats(x_, b_, nub_);
        SolveLdlt(l_, d_, x_, nub_, Stride());
        nC_ = nub_;
    }

    /// Returns the position of the first of them.
    int MoveFrictionRowsToEnd() {
        int first = Rows();
        for (int k = Rows() - 1; k >= nub_; --k) {
            if (IsFrictionRow(k)) SwapProblem(k, --first);
        }
        return first;
    }

    /// Done once, from the forces that the other rows have by then. Later pivots do not change the bounds again.
    void SetFrictionBounds(int first) {
        float* forceOfRow = deltaW_;
        for (int k = 0; k < Rows(); ++k) forceOfRow[callerRow_[k]] = x_[k];
        for (int k = first; k < Rows(); ++k) {
            const float force = forceOfRow[findex_[k]];
            hi_[k] = force == 0.0f ? 0.0f : std::abs(hi_[k] * force);
            lo_[k] = 0.0f - hi_[k];
        }
    }

    /// Brings row i into C or N. False if that cannot be done.
    bool Drive(int i) {
        w_[i] = DotProduct(rows_[i], x_, nC_) + DotProduct(rows_[i] + nC_, x_ + nC_, nN_) - b_[i];
        if (lo_[i] == 0.0f && w_[i] >= 0.0f) {
            JoinN(i, Bound::Low);
        } else if (hi_[i] == 0.0f && w_[i] <= 0.0f) {
            JoinN(i, Bound::High);
        } else if (w_[i] == 0.0f) {
            ComputeFactorRow(i);
            EnterC(i);
        } else {
            return Push(i);
        }
        return true;
    }

    bool Push(int i) {
        for (;;) {
            const float direction = w_[i] <= 0.0f ? 1.0f : -1.0f;
            ComputeDeltas(i, direction);
            const Pivot pivot = FindPivot(i, direction);
            if (!(pivot.step > 0.0f && pivot.step < kUnbounded)) {
                GiveUp(i, pivot.step);
                return false;
            }

            AddScaledVector(x_, deltaX_, pivot.step, nC_);
            x_[i] += pivot.step * direction;
            AddScaledVector(w_ + nC_, deltaW_ + nC_, pivot.step, nN_);
            w_[i] += pivot.step * deltaW_[i];

            const int k = pivot.position;
            switch (pivot.kind) {
                case Pivot::Kind::DrivenClamps:
                    w_[k] = 0.0f;
                    EnterC(k);
                    return true;
                case Pivot::Kind::DrivenHitsBound:
                    x_[k] = BoundValue(k, pivot.bound);
                    JoinN(k, pivot.bound);
                    return true;
                case Pivot::Kind::BoundedClamps: MoveFromNToC(k); break;
                case Pivot::Kind::ClampedHitsBound: MoveFromCToN(k, pivot.bound); break;
            }
        }
    }

    /// How x over C and w over N and at i change when x[i] moves by `direction`.
    void ComputeDeltas(int i, float direction) {
        ComputeFactorRow(i);
        float* solved = deltaW_;
        CopyFloats(solved, ell_, nC_);
        SolveL1T(l_, solved, nC_, Stride());
        for (int j = 0; j < nC_; ++j) deltaX_[factorOrder_[j]] = -direction * solved[j];

        // N ends right before i.
        for (int k = nC_; k <= i; ++k) deltaW_[k] = DotProduct(rows_[k], deltaX_, nC_) + rows_[i][k] * direction;
    }

    /// The nearest limit along the deltas; of equally near ones, the first that is met.
    Pivot FindPivot(int i, float direction) const {
        Pivot nearest{-w_[i] / deltaW_[i], Pivot::Kind::DrivenClamps, i};
        const auto consider = [&](const Pivot& pivot) {
            if (pivot.step < nearest.step) nearest = pivot;
        };
        const auto considerBound = [&](Pivot::Kind kind, int k, float rate) {
            const Bound bound = rate > 0.0f ? Bound::High : Bound::Low;
            const float value = BoundValue(k, bound);
            if (rate != 0.0f && std::abs(value) < kUnbounded) consider({(value - x_[k]) / rate, kind, k, bound});
        };

        considerBound(Pivot::Kind::DrivenHitsBound, i, direction);
        for (int k = nC_; k < nC_ + nN_; ++k) {
            const bool nearsZero = bound_[k] == Bound::Low ? deltaW_[k] < 0.0f : deltaW_[k] > 0.0f;
            const bool pinned = lo_[k] == 0.0f && hi_[k] == 0.0f;
            if (nearsZero && !pinned) consider({-w_[k] / deltaW_[k], Pivot::Kind::BoundedClamps, k});
        }
        for (int k = nub_; k < nC_; ++k) considerBound(Pivot::Kind::ClampedHitsBound, k, deltaX_[k]);
        return nearest;
    }

    void GiveUp(int i, float step) {
        PhysLog(PhysLogLevel::Progress, "LCP internal error, s <= 0 (s=%.4e)", static_cast<double>(step));
        if (i == Rows() - 1) return;
        std::fill(x_ + i, x_ + Rows(), 0.0f);
        std::fill(w_ + i, w_ + Rows(), 0.0f);
    }

    float BoundValue(int k, Bound bound) const { return bound == Bound::Low ? lo_[k] : hi_[k]; }

    /// The row that the factor would gain if position k entered C: `ell_`, and `dell_` = D `ell_`.
    void ComputeFactorRow(int k) {
        for (int j = 0; j < nC_; ++j) dell_[j] = rows_[k][factorOrder_[j]];
        SolveL1(l_, dell_, nC_, Stride());
        MultiplyVectors(ell_, dell_, d_, nC_);
    }

    /// Needs `ComputeFactorRow(k)`.
    void EnterC(int k) {
        CopyFloats(l_ + nC_ * Stride(), ell_, nC_);
        d_[nC_] = 1.0f / (rows_[k][k] - DotProduct(ell_, dell_, nC_));
        SwapProblem(nC_, k);
        factorOrder_[nC_] = nC_;
        ++nC_;
    }

    /// The driven row already stands right behind N.
    void JoinN(int i, Bound bound) {
        bound_[i] = bound;
        ++nN_;
    }

    void MoveFromNToC(int k) {
        w_[k] = 0.0f;
        ComputeFactorRow(k);
        EnterC(k);
        --nN_;
    }

    void MoveFromCToN(int k, Bound bound) {
        x_[k] = BoundValue(k, bound);
        bound_[k] = bound;

        int* const end = factorOrder_ + nC_;
        int* const leaving = std::find(factorOrder_, end, k);
        LdltRemove(rows_, factorOrder_, l_, d_, nC_, static_cast<int>(leaving - factorOrder_), Stride(), work_);
        *std::find(factorOrder_, end, nC_ - 1) = k;  // The last clamped row is about to take position k.
        std::copy(leaving + 1, end, leaving);

        SwapProblem(k, nC_ - 1);
        --nC_;
        ++nN_;
    }

    /// Exchanges the positions i <= j.
    void SwapProblem(int i, int j) {
        if (i != j) ExchangePositions(i, j);
    }

    void ExchangePositions(int i, int j) {
        SwapRowsAndCols(i, j);
        for (float* values : {x_, b_, w_, lo_, hi_}) std::swap(values[i], values[j]);
        std::swap(callerRow_[i], callerRow_[j]);
        std::swap(bound_[i], bound_[j]);
        if (findex_) std::swap(findex_[i], findex_[j]);
    }

    /// The rows trade pointers, so each is first made into what the other will be.
    void SwapRowsAndCols(int i, int j) {
        for (int k = i + 1; k < j; ++k) rows_[i][k] = std::exchange(rows_[k][i], rows_[j][k]);
        rows_[i][j] = rows_[i][i];
        rows_[i][i] = rows_[j][i];
        rows_[j][i] = rows_[j][j];
        std::swap(rows_[i], rows_[j]);
        for (int k = j + 1; k < Rows(); ++k) std::swap(rows_[k][i], rows_[k][j]);
    }

    void Unpermute(float* values) {
        float* permuted = deltaW_;
        CopyFloats(permuted, values, Rows());
        for (int k = 0; k < Rows(); ++k) values[callerRow_[k]] = permuted[k];
    }

    const int size_;  ///< Rows(), unless known while compiling.
    int nub_;
    const int nskip_;
    int nC_ = 0;
    int nN_ = 0;

    float* const x_;
    float* const b_;
    float* const w_;
    float* const lo_;
    float* const hi_;
    int* const findex_;
    const float* const givenFactor_;
    const float* const givenD_;
    const int factored_;
    bool movedUnbounded_ = false;

    float** const rows_;
    float* const l_;
    float* const d_;
    float* const dell_;
    float* const ell_;
    float* const deltaX_;
    float* const deltaW_;     ///< Also the one temporary vector.
    float* const work_;       ///< For updating the factor.
    int* const callerRow_;    ///< By position: the row as the caller numbers it.
    int* const factorOrder_;  ///< By row of the factor: the position that it stands for.
    Bound* const bound_;      ///< By position in N: the bound that x is at.
};

void SolveUnbounded(ScratchAlloc& scratch, const LcpProblem& problem) {
    const int nskip = PaddedStride(problem.n);
    float* d = problem.w;
    FactorLdlt(scratch, problem.a, d, problem.n, nskip);
    CopyFloats(problem.x, problem.b, problem.n);
    SolveLdlt(problem.a, d, problem.x, problem.n, nskip);
    std::fill_n(problem.w, problem.n, 0.0f);
}

/// Where a push of the driven row ends, as `LcpState::FindPivot` weighs it: the candidates in the same order, each
/// taken only if strictly nearer.
struct NearestLimit {
    float step;
    Pivot::Kind kind = Pivot::Kind::DrivenClamps;
    Bound bound = Bound::Low;

    void Consider(float candidate, Pivot::Kind candidateKind, Bound candidateBound = Bound::Low) {
        if (candidate < step) *this = {candidate, candidateKind, candidateBound};
    }
    /// A row moving at `rate` towards one of its bounds.
    void ConsiderBound(Pivot::Kind candidateKind, float rate, float x, float lo, float hi) {
        const Bound toward = rate > 0.0f ? Bound::High : Bound::Low;
        const float value = toward == Bound::Low ? lo : hi;
        if (rate != 0.0f && std::abs(value) < kUnbounded) Consider((value - x) / rate, candidateKind, toward);
    }
    bool Usable() const { return step > 0.0f && step < kUnbounded; }
};

/// Puts row order[k] at position k.
template <class T>
void PermuteRows(const std::array<int, 3>& order, T* values) {
    const std::array before{values[0], values[1], values[2]};
    for (int k = 0; k < 3; ++k) values[k] = before[order[k]];
}

/// A contact's three rows: the normal force (lo 0, hi unbounded), then two friction forces, either with bounds of
/// their own or bounded in proportion to the normal force (friction index 0). Nearly all of their solves take one of
/// a few courses: the normal force clamps or the contact parts, then each friction row either clamps or slides at
/// its bound. This follows those courses with the very operations of `LcpState`, in its order, so that the bits come
/// out alike. On any other course it gives up, writing nothing, and the caller solves the problem from the start.
bool SolveContact(const LcpProblem& problem, bool proportional) {
    using Kind = Pivot::Kind;
    const float* a = problem.a;  // Row stride 4.
    const float a00 = a[0], a10 = a[4], a11 = a[5], a20 = a[8], a21 = a[9], a22 = a[10];
    const float* b = problem.b;
    float* lo = problem.lo;
    float* hi = problem.hi;
    float x0 = 0.0f, x1 = 0.0f, x2 = 0.0f;
    float w0, w1, w2;
    float lo1 = lo[1], hi1 = hi[1], lo2 = lo[2], hi2 = hi[2];

    const auto setFrictionBounds = [proportional](float force, float& rowLo, float& rowHi) {
        if (!proportional) return;
        rowHi = force == 0.0f ? 0.0f : std::abs(rowHi * force);
        rowLo = 0.0f - rowHi;
    };
    // The general solver would take the row to N at once, or clamp it without a push.
    const auto pushes = [](float w, float rowLo, float rowHi) {
        return rowLo != 0.0f && rowHi != 0.0f && (w < 0.0f || w > 0.0f);
    };

    w0 = (0.0f + 0.0f) - b[0];
    if (w0 >= 0.0f && !proportional) {
        // Parting, with friction of its own: the normal row waits in N at 0, and each friction row is pushed until it
        // clamps or slides at its bound. The rows move where the general solver would move them.
        std::array<int, 3> order{0, 1, 2};  // By position: the row that stands there.
        w1 = (0.0f + (0.0f + a10 * x0)) - b[1];
        if (!pushes(w1, lo1, hi1)) return false;
        const float direction1 = w1 <= 0.0f ? 1.0f : -1.0f;
        const float deltaW10 = 0.0f + a10 * direction1;
        const float deltaW1 = 0.0f + a11 * direction1;
        NearestLimit limit1{-w1 / deltaW1};
        limit1.ConsiderBound(Kind::DrivenHitsBound, direction1, x1, lo1, hi1);
        if (deltaW10 < 0.0f) limit1.Consider(-w0 / deltaW10, Kind::BoundedClamps);
        if (!limit1.Usable() || limit1.kind == Kind::BoundedClamps) return false;
        x1 += limit1.step * direction1;
        w0 += limit1.step * deltaW10;
        w1 += limit1.step * deltaW1;

        if (limit1.kind == Kind::DrivenClamps) {
            // The first friction row clamps and takes the first place: [row 1 in C, row 0 in N, row 2].
            w1 = 0.0f;
            const float d0 = 1.0f / (a11 - 0.0f);
            std::swap(order[0], order[1]);

            w2 = ((0.0f + a21 * x1) + (0.0f + a20 * x0)) - b[2];
            if (!pushes(w2, lo2, hi2)) return false;
            const float direction2 = w2 <= 0.0f ? 1.0f : -1.0f;
            const float dell20 = a21;
            const float ell20 = dell20 * d0;
            const float deltaX21 = -direction2 * ell20;
            const float deltaW20 = (0.0f + a10 * deltaX21) + a20 * direction2;
            const float deltaW2 = (0.0f + a21 * deltaX21) + a22 * direction2;
            NearestLimit limit2{-w2 / deltaW2};
            limit2.ConsiderBound(Kind::DrivenHitsBound, direction2, x2, lo2, hi2);
            if (deltaW20 < 0.0f) limit2.Consider(-w0 / deltaW20, Kind::BoundedClamps);
            limit2.ConsiderBound(Kind::ClampedHitsBound, deltaX21, x1, lo1, hi1);
            if (!limit2.Usable() || limit2.kind == Kind::BoundedClamps || limit2.kind == Kind::ClampedHitsBound) {
                return false;
            }
            x1 += limit2.step * deltaX21;
            x2 += limit2.step * direction2;
            w0 += limit2.step * deltaW20;
            w2 += limit2.step * deltaW2;
            if (limit2.kind == Kind::DrivenClamps) {
                w2 = 0.0f;
                std::swap(order[1], order[2]);
            } else {
                x2 = limit2.bound == Bound::Low ? lo2 : hi2;
            }
        } else {
            // The first friction row slides at its bound: [row 0 in N, row 1 in N, row 2].
            const Bound bound1 = limit1.bound;
            x1 = bound1 == Bound::Low ? lo1 : hi1;

            w2 = (0.0f + ((0.0f + a20 * x0) + a21 * x1)) - b[2];
            if (!pushes(w2, lo2, hi2)) return false;
            const float direction2 = w2 <= 0.0f ? 1.0f : -1.0f;
            const float deltaW20 = 0.0f + a20 * direction2;
            const float deltaW21 = 0.0f + a21 * direction2;
            const float deltaW2 = 0.0f + a22 * direction2;
            NearestLimit limit2{-w2 / deltaW2};
            limit2.ConsiderBound(Kind::DrivenHitsBound, direction2, x2, lo2, hi2);
            if (deltaW20 < 0.0f) limit2.Consider(-w0 / deltaW20, Kind::BoundedClamps);
            const bool nearsZero = bound1 == Bound::Low ? deltaW21 < 0.0f : deltaW21 > 0.0f;
            const bool pinned = lo1 == 0.0f && hi1 == 0.0f;
            if (nearsZero && !pinned) limit2.Consider(-w1 / deltaW21, Kind::BoundedClamps);
            if (!limit2.Usable() || limit2.kind == Kind::BoundedClamps) return false;
            x2 += limit2.step * direction2;
            w0 += limit2.step * deltaW20;
            w1 += limit2.step * deltaW21;
            w2 += limit2.step * deltaW2;
            if (limit2.kind == Kind::DrivenClamps) {
                w2 = 0.0f;
                std::swap(order[0], order[2]);
            } else {
                x2 = limit2.bound == Bound::Low ? lo2 : hi2;
            }
        }
        // The bounds and all else that the solver permutes stay in the order in which it leaves the rows.
        PermuteRows(order, lo);
        PermuteRows(order, hi);
        PermuteRows(order, problem.b);
        if (problem.findex) PermuteRows(order, problem.findex);
    } else if (w0 >= 0.0f) {
        // Parting: all three rows go to N, the friction rows pinned by a normal force of 0.
        setFrictionBounds(x0, lo1, hi1);
        setFrictionBounds(x0, lo2, hi2);
        w1 = (0.0f + (0.0f + a10 * x0)) - b[1];
        if (!((lo1 == 0.0f && w1 >= 0.0f) || (hi1 == 0.0f && w1 <= 0.0f))) return false;
        w2 = (0.0f + ((0.0f + a20 * x0) + a21 * x1)) - b[2];
        if (!((lo2 == 0.0f && w2 >= 0.0f) || (hi2 == 0.0f && w2 <= 0.0f))) return false;
        lo[1] = lo1, hi[1] = hi1, lo[2] = lo2, hi[2] = hi2;
    } else {
        if (!(w0 < 0.0f)) return false;
        // The normal row is pushed up until it clamps: nothing else limits it.
        const float deltaW0 = 0.0f + a00 * 1.0f;
        const float step0 = -w0 / deltaW0;
        if (!(step0 > 0.0f && step0 < kUnbounded)) return false;
        x0 = 0.0f + step0 * 1.0f;
        w0 = 0.0f;
        const float d0 = 1.0f / (a00 - 0.0f);
        setFrictionBounds(x0, lo1, hi1);
        setFrictionBounds(x0, lo2, hi2);

        // The first friction row, with the normal row clamped.
        w1 = ((0.0f + a10 * x0) + 0.0f) - b[1];
        if (!pushes(w1, lo1, hi1)) return false;
        const float direction1 = w1 <= 0.0f ? 1.0f : -1.0f;
        const float dell10 = a10;
        const float ell10 = dell10 * d0;
        const float deltaX0 = -direction1 * ell10;
        const float deltaW1 = (0.0f + a10 * deltaX0) + a11 * direction1;
        NearestLimit limit1{-w1 / deltaW1};
        limit1.ConsiderBound(Kind::DrivenHitsBound, direction1, x1, lo1, hi1);
        limit1.ConsiderBound(Kind::ClampedHitsBound, deltaX0, x0, lo[0], hi[0]);
        if (!limit1.Usable() || limit1.kind == Kind::ClampedHitsBound) return false;
        x0 += limit1.step * deltaX0;
        x1 += limit1.step * direction1;
        w1 += limit1.step * deltaW1;

        bool swapped = false;
        if (limit1.kind == Kind::DrivenClamps) {
            // Both rows clamped, factored as [d0; l10 d1].
            w1 = 0.0f;
            const float l10 = ell10;
            const float d1 = 1.0f / (a11 - (0.0f + ell10 * dell10));

            w2 = (((0.0f + a20 * x0) + a21 * x1) + 0.0f) - b[2];
            if (!pushes(w2, lo2, hi2)) return false;
            const float direction2 = w2 <= 0.0f ? 1.0f : -1.0f;
            const float dell20 = a20;
            const float dell21 = a21 - (0.0f + l10 * dell20);
            const float ell20 = dell20 * d0;
            const float ell21 = dell21 * d1;
            const float solved1 = ell21;
            const float solved0 = ell20 - (0.0f + l10 * solved1);
            const float deltaX20 = -direction2 * solved0;
            const float deltaX21 = -direction2 * solved1;
            const float deltaW2 = ((0.0f + a20 * deltaX20) + a21 * deltaX21) + a22 * direction2;
            NearestLimit limit2{-w2 / deltaW2};
            limit2.ConsiderBound(Kind::DrivenHitsBound, direction2, x2, lo2, hi2);
            limit2.ConsiderBound(Kind::ClampedHitsBound, deltaX20, x0, lo[0], hi[0]);
            limit2.ConsiderBound(Kind::ClampedHitsBound, deltaX21, x1, lo1, hi1);
            if (!limit2.Usable() || limit2.kind == Kind::ClampedHitsBound) return false;
            x0 += limit2.step * deltaX20;
            x1 += limit2.step * deltaX21;
            x2 += limit2.step * direction2;
            w2 += limit2.step * deltaW2;
            if (limit2.kind == Kind::DrivenClamps) {
                w2 = 0.0f;
            } else {
                x2 = limit2.bound == Bound::Low ? lo2 : hi2;
            }
        } else {
            // The first friction row slides at its bound and waits in N.
            const Bound bound1 = limit1.bound;
            x1 = bound1 == Bound::Low ? lo1 : hi1;

            w2 = ((0.0f + a20 * x0) + (0.0f + a21 * x1)) - b[2];
            if (!pushes(w2, lo2, hi2)) return false;
            const float direction2 = w2 <= 0.0f ? 1.0f : -1.0f;
            const float dell20 = a20;
            const float ell20 = dell20 * d0;
            const float deltaX20 = -direction2 * ell20;
            const float deltaW21 = (0.0f + a10 * deltaX20) + a21 * direction2;
            const float deltaW2 = (0.0f + a20 * deltaX20) + a22 * direction2;
            NearestLimit limit2{-w2 / deltaW2};
            limit2.ConsiderBound(Kind::DrivenHitsBound, direction2, x2, lo2, hi2);
            const bool nearsZero = bound1 == Bound::Low ? deltaW21 < 0.0f : deltaW21 > 0.0f;
            const bool pinned = lo1 == 0.0f && hi1 == 0.0f;
            if (nearsZero && !pinned) limit2.Consider(-w1 / deltaW21, Kind::BoundedClamps);
            limit2.ConsiderBound(Kind::ClampedHitsBound, deltaX20, x0, lo[0], hi[0]);
            if (!limit2.Usable() || limit2.kind == Kind::BoundedClamps || limit2.kind == Kind::ClampedHitsBound) {
                return false;
            }
            x0 += limit2.step * deltaX20;
            x2 += limit2.step * direction2;
            w1 += limit2.step * deltaW21;
            w2 += limit2.step * deltaW2;
            if (limit2.kind == Kind::DrivenClamps) {
                // It takes the place of the first friction row, which the arrays of the rows show.
                w2 = 0.0f;
                swapped = true;
            } else {
                x2 = limit2.bound == Bound::Low ? lo2 : hi2;
            }
        }
        lo[1] = lo1, hi[1] = hi1, lo[2] = lo2, hi[2] = hi2;
        if (swapped) {
            std::swap(lo[1], lo[2]);
            std::swap(hi[1], hi[2]);
            if (problem.findex) std::swap(problem.findex[1], problem.findex[2]);
            std::swap(problem.b[1], problem.b[2]);
        }
    }
    problem.x[0] = x0, problem.x[1] = x1, problem.x[2] = x2;
    problem.w[0] = w0, problem.w[1] = w1, problem.w[2] = w2;
    return true;
}

/// Whether the rows are those of a contact, and which kind of friction it has.
std::optional<bool> ContactFriction(const LcpProblem& problem) {
    if (problem.n != 3 || problem.nub != 0 || problem.factor || problem.lo[0] != 0.0f || problem.hi[0] != kUnbounded) {
        return std::nullopt;
    }
    const int* findex = problem.findex;
    if (!findex || (findex[0] < 0 && findex[1] < 0 && findex[2] < 0)) {
        // Rows of their own are bounded, or the solver would gather them first.
        for (const int row : {1, 2}) {
            if (problem.lo[row] == -kUnbounded && problem.hi[row] == kUnbounded) return std::nullopt;
        }
        return false;
    }
    if (findex[0] < 0 && findex[1] == 0 && findex[2] == 0) return true;
    return std::nullopt;
}

template <int kRows>
void SolveLocally(const LcpProblem& problem) {
    LocalLcpArrays<kRows> arrays;
    LcpState<kRows>(problem, arrays.Arrays()).Solve();
}

}  // namespace

void SolveLcp(ScratchAlloc& scratch, const LcpProblem& problem) {
    if (!SolveLcpShortcut(problem)) SolveLcpByPivoting(scratch, problem);
}

bool SolveLcpShortcut(const LcpProblem& problem) {
    const std::optional<bool> proportional = ContactFriction(problem);
    return proportional && SolveContact(problem, *proportional);
}

void SolveLcpByPivoting(ScratchAlloc& scratch, const LcpProblem& problem) {
    if (problem.nub >= problem.n) return SolveUnbounded(scratch, problem);
    // The rows of one joint: a contact has three, a hinge or a universal joint at its limits up to six.
    switch (problem.n) {
        case 3: return SolveLocally<3>(problem);
        case 4: return SolveLocally<4>(problem);
        case 5: return SolveLocally<5>(problem);
        case 6: return SolveLocally<6>(problem);
        default: break;
    }
    const ScratchAlloc::Scope level(scratch);
    LcpState<0>(problem, ScratchLcpArrays(scratch, problem.n)).Solve();
}
