#pragma once

#include <span>
#include <vector>

#include "physics/surface/convex_surface.h"

// While a surface is being built, a `ConvexPiece` holds any set of triangles, convex or not.

/// All vertices and triangles of `pieces` in one, in their order.
ConvexPiece CombineSurface(std::span<const ConvexPiece> pieces);

/// The shells of `piece`: two triangles belong together if one has the edge a to b and the other b to a.
std::vector<ConvexPiece> SplitConnectedParts(const ConvexPiece& piece);

/// Keeps, in their order, the vertices that a triangle uses. Returns how many went.
int RemoveUnusedVertices(ConvexPiece& piece);
