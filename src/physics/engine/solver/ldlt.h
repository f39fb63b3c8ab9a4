#pragma once

class ScratchAlloc;

// Making and updating L D L^T factors, laid out as dense_kernels.h describes.
// Each is given room for its temporary floats (`work`, of the size stated), so that a caller may keep everything on
// the stack.

/// Replaces the strict lower triangle of the positive definite `a` by L and fills `d`. The diagonal stays.
/// `work`: n floats.
void FactorLdlt(float* a, float* d, int n, int nskip, float* work);
/// The same with its temporary floats in scratch memory.
void FactorLdlt(ScratchAlloc& scratch, float* a, float* d, int n, int nskip);

/// Turns the factor of a matrix into the factor of that matrix with `a` added to its first row and column.
/// The first row and column of the factor are not brought up to date.
/// `work`: 2 n floats.
void LdltAddTL(float* l, float* d, const float* a, int n, int nskip, float* work);

/// Takes position `r` out of an n x n factor. Position k stands for row and column `indices[k]` of the factored
/// matrix, whose lower triangle is given by its `rows`.
/// `work`: 3 n floats.
void LdltRemove(const float* const* rows, const int* indices, float* l, float* d, int n, int r, int nskip, float* work);
