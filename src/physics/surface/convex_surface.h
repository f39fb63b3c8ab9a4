#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/util/math.h"

/// Three vertex indices. For the corners a, b, c the normal (b - a) x (c - b) points out of the solid.
using SurfaceTriangle = std::array<std::int32_t, 3>;

/// One closed convex solid of a collision surface, in the physics frame.
///
/// Vertices and box are relative to the piece's own centre of mass, which lies strictly inside.
struct ConvexPiece {
    std::vector<Vec3> vertices;
    std::vector<SurfaceTriangle> triangles;
    Vec3 boxMin{};
    Vec3 boxMax{};
    /// Where the piece's origin lies, seen from the centre of the whole surface.
    Vec3 center{};
    /// The largest distance of a vertex from the piece's origin.
    float radius = 0.0f;
    /// Per unit mass, about the three axes.
    Vec3 inertia{};

    /// Takes box and radius from the vertices. Reports through `PhysLog` if the box does not enclose the origin.
    void ComputeBounds();
};

/// The collision shape of a model: convex pieces around the model's centre of mass, in the physics frame.
///
/// Geoms point at the pieces, so a surface outlives the physics objects that were made from it.
struct ConvexSurface {
    std::vector<ConvexPiece> pieces;
    Vec3 boxMin{};
    Vec3 boxMax{};
    /// Of the whole model, per unit mass, about the three axes.
    Vec3 inertia{};
    /// The largest distance from the origin of any corner of a piece's box.
    float radius = 0.0f;
    /// The centre of mass in the model's own frame. Everything else is relative to it.
    Vec3 center{};
};

/// Computes box and radius of every piece and of the whole from the vertices and the pieces' centres.
void ComputeSurfaceBounds(ConvexSurface& surface);
