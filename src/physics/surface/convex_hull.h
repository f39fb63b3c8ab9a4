#pragma once

#include "physics/surface/convex_surface.h"

/// Replaces the triangles of `piece` by the convex hull of its vertices, facing outwards. The vertices all stay.
/// Leaves no triangles if there are fewer than four points or no hull can be found.
void RunQhull(ConvexPiece& piece);
