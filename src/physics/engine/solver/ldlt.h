#pragma once

class ScratchAlloc;

// Making and updating L D L^T factors, laid out as dense_kernels.h describes.
//
// Each operation comes in two forms: one that takes its temporary floats from scratch memory, and one that is given
// room for them (`work`, of the size stated), for callers that keep everything on the stack.

/// Replaces the strict lower triangle of the positive definite `a` by L and fills `d`. The diagonal stays.
void FactorLdlt(ScratchAlloc& scratch, float* a, float* d, int n, int nskip);
/// `work`: n floats.
void FactorLdlt(float* a, float* d, int n, int nskip, float* work);

/// Turns the factor of a matrix into the factor of that matrix with `a` added to its first row and column.
/// The first row and column of the factor are not brought up to date.
void LdltAddTL(ScratchAlloc& scratch, float* l, float* d, const float* a, int n, int nskip);
/// `work`: 2 n floats.
void LdltAddTL(float* l, float* d, const float* a, int n, int nskip, float* work);

/// Takes position `r` out of an n x n factor. Position k stands for row and column `indices[k]` of the factored
/// matrix, whose lower triangle is given by its `rows`.
void LdltRemove(ScratchAlloc& scratch, const float* const* rows, const int* indices, float* l, float* d, int n, int r,
                int nskip);
/// `work`: 3 n floats.
void LdltRemove(const float* const* rows, const int* indices, float* l, float* d, int n, int r, int nskip, float* work);
