#include "physics/engine/solver/ldlt.h"

#include <algorithm>

#include "core/util/scratch_alloc.h"
#include "physics/engine/solver/dense_kernels.h"

namespace {

constexpr float kSqrtHalf = 0.70710677f;

/// Closes the gap that row and column `r` leave in a strict lower triangle.
void RemoveRowCol(float* m, int n, int nskip, int r) {
    for (int i = r; i < n - 1; ++i) {
        float* row = m + i * nskip;
        const float* next = row + nskip;
        CopyFloats(row, next, r);
        CopyFloats(row + r, next + r + 1, i - r);
    }
}

}  // namespace

void FactorLdlt(float* a, float* d, int n, int nskip, float* work) {
    float* diagonal = work;
    for (int i = 0; i < n; ++i) {
        float* row = a + i * nskip;
        for (int j = 0; j < i; ++j) row[j] = (row[j] - DotProduct3(row, a + j * nskip, diagonal, j)) * d[j];
        diagonal[i] = row[i] - DotProduct3(row, row, diagonal, i);
        d[i] = 1.0f / diagonal[i];
    }
}

void FactorLdlt(ScratchAlloc& scratch, float* a, float* d, int n, int nskip) {
    const ScratchAlloc::Scope level(scratch);
    FactorLdlt(a, d, n, nskip, scratch.AllocArray<float>(n).data());
}

// The change is w1 w1^T - w2 w2^T, where w1 and w2 are a / sqrt 2 but for their first entries. Both rank-one updates
// are carried down the factor together, a column at a time.
void LdltAddTL(float* l, float* d, const float* a, int n, int nskip, float* work) {
    if (n < 2) return;
    float* w1 = work;
    float* w2 = work + n;

    const float w1First = (0.5f * a[0] + 1.0f) * kSqrtHalf;
    const float w2First = (0.5f * a[0] - 1.0f) * kSqrtHalf;
    float alpha1 = 1.0f + w1First * w1First * d[0];
    const float dFirst = d[0] / alpha1;
    float alpha2 = 1.0f - w2First * w2First * dFirst;
    const float gammaFirst = w1First * dFirst;
    const float k1 = 1.0f - w2First * gammaFirst;
    const float k2 = w2First * gammaFirst * w1First - w2First;
    for (int p = 1; p < n; ++p) {
        const float w = a[p] * kSqrtHalf;
        w1[p] = w - w1First * l[p * nskip];
        w2[p] = k1 * w + k2 * l[p * nskip];
    }

    for (int j = 1; j < n; ++j) {
        const float nextAlpha1 = alpha1 + w1[j] * w1[j] * d[j];
        const float scaled1 = d[j] / nextAlpha1;
        const float gamma1 = w1[j] * scaled1;
        const float between = scaled1 * alpha1;
        const float nextAlpha2 = alpha2 - w2[j] * w2[j] * between;
        const float scaled2 = between / nextAlpha2;
        const float gamma2 = w2[j] * scaled2;
        d[j] = scaled2 * alpha2;
        alpha1 = nextAlpha1;
        alpha2 = nextAlpha2;

        for (int p = j + 1; p < n; ++p) {
            float& entry = l[p * nskip + j];
            w1[p] -= w1[j] * entry;
            entry += gamma1 * w1[p];
            w2[p] -= w2[j] * entry;
            entry -= gamma2 * w2[p];
        }
    }
}

// Row and column r are changed into those of the identity, after which they can be cut out of the factor.
void LdltRemove(const float* const* rows, const int* indices, float* l, float* d, int n, int r, int nskip,
                float* work) {
    if (r == n - 1) return;
    float* weighted = work;
    float* change = work + r;

    for (int i = 0; i < r; ++i) weighted[i] = l[r * nskip + i] / d[i];
    for (int i = r; i < n; ++i) {
        const auto [column, row] = std::minmax(indices[i], indices[r]);
        change[i - r] = DotProduct(l + i * nskip, weighted, r) - rows[row][column];
    }
    change[0] += 1.0f;
    LdltAddTL(l + r * nskip + r, d + r, change, n - r, nskip, change + (n - r));

    RemoveRowCol(l, n, nskip, r);
    std::copy(d + r + 1, d + n, d + r);
}
