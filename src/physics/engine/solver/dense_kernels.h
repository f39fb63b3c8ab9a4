#pragma once

// Vector kernels and the L D L^T factorization under the LCP solver.
//
// Matrices are row-major with `nskip` floats from row to row, and only their lower triangle is used. A factor keeps L
// strictly below the diagonal, its unit diagonal implied, and the reciprocals of D in a vector `d`.
//
// Every sum runs from its first term to its last in one total. Splitting it would be faster and would round otherwise.

/// The row stride of an n x n matrix.
constexpr int PaddedStride(int n) {
    return n > 1 ? (n + 3) & ~3 : n;
}

inline float DotProduct(const float* a, const float* b, int n) {
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) sum += a[i] * b[i];
    return sum;
}

inline float DotProduct3(const float* a, const float* b, const float* c, int n) {
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) sum += a[i] * b[i] * c[i];
    return sum;
}

/// The sum of a[i stride] b[i].
inline float DotProductStrided(const float* a, const float* b, int n, int stride) {
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) sum += a[i * stride] * b[i];
    return sum;
}

inline void AddVector(float* a, const float* b, int n) {
    for (int i = 0; i < n; ++i) a[i] += b[i];
}

inline void SubVector(float* a, const float* b, int n) {
    for (int i = 0; i < n; ++i) a[i] -= b[i];
}

inline void ScaleVectorBy(float* a, const float* b, int n) {
    for (int i = 0; i < n; ++i) a[i] *= b[i];
}

inline void MultiplyVectors(float* out, const float* a, const float* b, int n) {
    for (int i = 0; i < n; ++i) out[i] = a[i] * b[i];
}

inline void AddScaledVector(float* a, const float* b, float s, int n) {
    for (int i = 0; i < n; ++i) a[i] += s * b[i];
}

inline void CopyFloats(float* destination, const float* source, int n) {
    for (int i = 0; i < n; ++i) destination[i] = source[i];
}

/// Solves L x = b in place.
inline void SolveL1(const float* l, float* b, int n, int nskip) {
    for (int i = 1; i < n; ++i) b[i] -= DotProduct(l + i * nskip, b, i);
}

/// Solves L^T x = b in place.
inline void SolveL1T(const float* l, float* b, int n, int nskip) {
    for (int i = n - 2; i >= 0; --i) b[i] -= DotProductStrided(l + (i + 1) * nskip + i, b + i + 1, n - 1 - i, nskip);
}

/// Solves L D L^T x = b in place.
inline void SolveLdlt(const float* l, const float* d, float* b, int n, int nskip) {
    SolveL1(l, b, n, nskip);
    ScaleVectorBy(b, d, n);
    SolveL1T(l, b, n, nskip);
}

/// The same for an n x n factor with n known while compiling, as the compiler can then lay out every loop in full.
template <int n>
void SolveLdlt(const float* l, const float* d, float* b) {
    SolveLdlt(l, d, b, n, PaddedStride(n));
}

/// Solves L D L^T x = b in place for the small factors of a joint's own rows.
inline void SolveSmallLdlt(const float* l, const float* d, float* b, int n) {
    switch (n) {
        case 1: return SolveLdlt<1>(l, d, b);
        case 2: return SolveLdlt<2>(l, d, b);
        case 3: return SolveLdlt<3>(l, d, b);
        case 4: return SolveLdlt<4>(l, d, b);
        case 5: return SolveLdlt<5>(l, d, b);
        case 6: return SolveLdlt<6>(l, d, b);
        default: return SolveLdlt(l, d, b, n, PaddedStride(n));
    }
}
