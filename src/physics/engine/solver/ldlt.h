#pragma once

class ScratchAlloc;

// Making and updating L D L^T factors, laid out as dense_kernels.h describes.

/// Replaces the strict lower triangle of the positive definite `a` by L and fills `d`. The diagonal stays.
void FactorLdlt(ScratchAlloc& scratch, float* a, float* d, int n, int nskip);

/// Turns the factor of a matrix into the factor of that matrix with `a` added to its first row and column.
/// The first row and column of the factor are not brought up to date.
void LdltAddTL(ScratchAlloc& scratch, float* l, float* d, const float* a, int n, int nskip);

/// Takes position `r` out of an n x n factor. Position k stands for row and column `indices[k]` of the factored
/// matrix, whose lower triangle is given by its `rows`.
void LdltRemove(ScratchAlloc& scratch, const float* const* rows, const int* indices, float* l, float* d, int n, int r,
                int nskip);
