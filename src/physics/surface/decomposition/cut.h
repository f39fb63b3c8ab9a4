#pragma once

#include <optional>
#include <vector>

#include "physics/surface/decomposition/polyhedra.h"

/// A reflex edge is removed by cutting its polyhedron along a plane through it: `ResolveEdge` proposes planes,
/// `TraceCutFace` follows one around the polyhedron and judges it, and `InsertCutFace` makes the cut.
namespace decomposition {

struct Limits {
    /// Relative; also how near a cosine must come to 1 to count as 1.
    double tolerance = 0.0;
    /// The least dihedral angle that a cut may leave, in radians.
    double minCutAngle = 0.0;
    /// The least distance of a cut from a vertex that is not on it, in mean edge lengths.
    double minCutDistance = 0.0;

    bool IsReflex(double angle) const { return angle > kHalfTurn + tolerance; }
};

/// The points x with normal . x = offset.
struct CutPlane {
    Point3 normal;
    double offset = 0.0;
    /// A point this near lies on the plane.
    double thickness = 0.0;

    double Distance(const Point3& point) const { return Dot(normal, point) - offset; }
    /// -1 below the plane, 0 on it, +1 above it.
    int Side(const Point3& point) const {
        const double distance = Distance(point);
        return std::abs(distance) <= thickness ? 0 : distance >= 0.0 ? 1 : -1;
    }
};

/// One side of a cut polygon, with the corner at which it ends.
struct CutSide {
    /// An existing vertex, or 0 for a new one inside `edge`.
    int vertex = 0;
    Point3 position;
    /// For a side along an existing edge: that edge in the face below the plane, where it runs against the side.
    /// For a side across a face: the edge of that face that ends at the corner, or holds it.
    HalfEdge edge;
    bool crossesFace = false;
    /// The dihedral angle between the cut and the surface above the plane.
    double angle = 0.0;
};

/// Counter-clockwise around the plane's normal. The first side is the reflex edge, the last one ends at its start.
using CutPolygon = std::vector<CutSide>;

/// Cuts through the edge whose angle `row` carries, along the first acceptable plane. False when there is none.
bool ResolveEdge(Polyhedra& mesh, int row, const Limits& limits);

/// The polygon in which the plane meets the polyhedron of the rising half-edge `reflex`, unless it is not simple,
/// leaves too small an angle, is the rim of a hole or has a hole. `touching` holds the polyhedron's other edges that
/// touch or cross the plane; `angle` is the cut's at the reflex edge.
std::optional<CutPolygon> TraceCutFace(const Polyhedra& mesh, HalfEdge reflex, double angle, const CutPlane& plane,
                                       std::vector<HalfEdge> touching, const Limits& limits);

/// Makes the polygon a face. What lies above it becomes a new polyhedron, unless the two are still joined elsewhere.
/// False, with at most some faces subdivided, when rounding has made the polygon cross itself.
bool InsertCutFace(Polyhedra& mesh, const CutPlane& plane, CutPolygon polygon);

enum class PointPlace : int { Undecided = -2, Outside = -1, OnBoundary = 0, Inside = 1 };

/// Where a point lies with respect to a polygon in its plane. For two dimensions, give z = 0 and the normal +z.
PointPlace PointInPolygon(std::span<const Point3> corners, const Point3& point, const Point3& normal, double tolerance);

}  // namespace decomposition
