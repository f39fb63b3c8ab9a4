#include "physics/surface/mass_properties.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "physics/surface/decomposition/point3.h"
#include "physics/surface/phys_log.h"

namespace {

using decomposition::Point3;
using Corners = std::array<Point3, 3>;

/// (b - a) x (c - a): twice the area, pointing outwards.
Point3 TriangleCross(const Corners& corners) {
    return Cross(corners[1] - corners[0], corners[2] - corners[0]);
}

Vec3 ToVec3(const Point3& p) {
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

Point3 Place(const ConvexPiece& piece, const Vec3& vertex) {
    return {double{vertex.x} + piece.center.x, double{vertex.y} + piece.center.y, double{vertex.z} + piece.center.z};
}

std::vector<Corners> CollectTriangles(std::span<const ConvexPiece> pieces) {
    std::vector<Corners> triangles;
    for (const ConvexPiece& piece : pieces) {
        for (const auto& [a, b, c] : piece.triangles) {
            const auto& vertices = piece.vertices;
            triangles.push_back({Place(piece, vertices[a]), Place(piece, vertices[b]), Place(piece, vertices[c])});
        }
    }
    return triangles;
}

/// Integrates 1 and a² over the enclosed volume, for one coordinate a and the other two b and c.
///
/// The divergence theorem turns the volume integral of g(a) into the surface integral of g(a) b n_b, and Green's
/// theorem turns that of each triangle into integrals of g(a) f(a) da along its edges:
///   projected on (a, c):  f = c (k c + b),  k = n_c / 2 n_b
///   projected on (a, b):  f = k b²,         k = -n_b / 2 n_c
/// whichever projection is the larger. Along an edge b and c are linear in a, so f = f0 + f1 a + f2 a², and from
/// a0 to a1, with T(n) = (a1^n - a0^n) / n:
///   ∫ f da    = f0 T(1) + f1 T(2) + f2 T(3)
///   ∫ a² f da = f0 T(3) + f1 T(4) + f2 T(5)
class ZynRotInertiaSolver {
public:
    /// The mean square of coordinate `axis`, measured from `center`.
    static double FindCenterGivenXYZ(std::span<const Corners> triangles, int axis, const Point3& center) {
        ZynRotInertiaSolver solver;
        for (const Corners& triangle : triangles) {
            Corners abc;
            for (int corner = 0; corner < 3; ++corner) {
                const Point3 p = triangle[corner] - center;
                abc[corner] = {p[axis], p[(axis + 1) % 3], p[(axis + 2) % 3]};
            }
            solver.AddTriangle(abc);
        }
        if (solver.volume_ >= kMinVolume) return solver.secondMoment_ / solver.volume_;
        PhysLog(PhysLogLevel::Warning, "ZynRotInertiaSolver::FindCenterGivenXYZで値が求められません\n");
        return 1.0;
    }

private:
    enum Axis { kA, kB, kC };

    static constexpr double kMinVolume = 1e-10;
    static constexpr double kNegligible = 1e-6;

    /// A line over a: value = at0 + slope a.
    struct Line {
        double at0, slope;
    };

    /// f0, f1 and f2.
    using Quadratic = std::array<double, 3>;

    void AddTriangle(const Corners& corners) {
        const Point3 n = TriangleCross(corners);
        if (std::abs(n[kC]) < std::abs(n[kB])) {
            const double k = 0.5 * n[kC] / n[kB];
            AddEdges(corners, [k](const Line& b, const Line& c) {
                return Quadratic{c.at0 * (k * c.at0 + b.at0),
                                 2 * k * c.at0 * c.slope + c.at0 * b.slope + c.slope * b.at0,
                                 c.slope * (k * c.slope + b.slope)};
            });
        } else if (std::abs(n[kC]) > kNegligible * Length(n)) {
            const double k = -0.5 * n[kB] / n[kC];
            AddEdges(corners, [k](const Line& b, const Line&) {
                return Quadratic{k * b.at0 * b.at0, 2 * k * b.at0 * b.slope, k * b.slope * b.slope};
            });
        }
    }

    void AddEdges(const Corners& corners, const auto& integrand) {
        for (int i = 0; i < 3; ++i) {
            const Point3& p = corners[i];
            const Point3& q = corners[(i + 1) % 3];
            const Point3 edge = q - p;
            if (std::abs(edge[kA]) < kNegligible * Length(edge)) continue;

            const auto along = [&](Axis axis) {
                const double slope = edge[axis] / edge[kA];
                return Line{p[axis] - p[kA] * slope, slope};
            };
            const auto [f0, f1, f2] = integrand(along(kB), along(kC));

            const double a0 = p[kA], a1 = q[kA];
            std::array<double, 6> t{};  // t[n] = (a1^n - a0^n) / n
            double power0 = 1.0, power1 = 1.0;
            constexpr double kOneOver[] = {0.0, 1.0, 0.5, 1.0 / 3, 0.25, 0.2};
            for (int n = 1; n <= 5; ++n) {
                power0 *= a0;
                power1 *= a1;
                t[n] = (power1 - power0) * kOneOver[n];
            }
            volume_ += f0 * t[1] + f1 * t[2] + f2 * t[3];
            secondMoment_ += f0 * t[3] + f1 * t[4] + f2 * t[5];
        }
    }

    double volume_ = 0.0;
    double secondMoment_ = 0.0;
};

/// Sums over the tetrahedra that the triangles form with the origin.
struct VolumeIntegrals {
    double squaredAreas = 0.0;
    double sixVolumes = 0.0;
    Point3 moment{};

    explicit VolumeIntegrals(std::span<const Corners> triangles) {
        for (const Corners& t : triangles) {
            const Point3 n = TriangleCross(t);
            const double d = Dot(n, t[0]);
            squaredAreas += Dot(n, n);
            sixVolumes += d;
            moment = moment + (t[0] + t[1] + t[2]) * d / 4;
        }
    }

    bool EnclosesVolume() const {
        const double size = std::sqrt(squaredAreas);
        return sixVolumes > size * size * size * 1e-9;
    }

    Point3 Center() const { return moment / sixVolumes; }
};

MassProperties FromVolume(std::span<const Corners> triangles, const Point3& center) {
    std::array<double, 3> q{};
    for (int axis = 0; axis < 3; ++axis) q[axis] = ZynRotInertiaSolver::FindCenterGivenXYZ(triangles, axis, center);

    // Not the textbook sum of the two mean squares: stored surfaces, and the masses tuned for them, use this.
    const auto combine = [](double u, double v) { return std::sqrt(u * u + v * v); };
    const Point3 inertia{combine(q[1], q[2]), combine(q[0], q[2]), combine(q[0], q[1])};

    PhysLog(PhysLogLevel::Progress, "重心\t%f %f %f\n", center[0], center[1], center[2]);
    PhysLog(PhysLogLevel::Progress, "慣性\t%f %f %f\n", inertia[0], inertia[1], inertia[2]);
    return {.center = ToVec3(center), .inertia = ToVec3(inertia), .fromVolume = true};
}

struct Box {
    Point3 low;
    Point3 high;
};

/// A point at the origin if there are no vertices.
Box PieceBounds(std::span<const ConvexPiece> pieces) {
    std::optional<Box> box;
    for (const ConvexPiece& piece : pieces) {
        for (const Vec3& vertex : piece.vertices) {
            const Point3 p = Place(piece, vertex);
            const auto [low, high] = box.value_or(Box{p, p});
            box = Box{{std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)},
                      {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)}};
        }
    }
    return box.value_or(Box{});
}

MassProperties FromBoundingBox(std::span<const ConvexPiece> pieces) {
    PhysLog(PhysLogLevel::Warning, "重心及び慣性テンソルが求められない！！\n");
    const auto [low, high] = PieceBounds(pieces);
    const Point3 halfDiagonal = (high - low) / 2;
    const double inertia = 0.5 * Dot(halfDiagonal, halfDiagonal);
    return {.center = ToVec3((low + high) / 2), .inertia = ToVec3({inertia, inertia, inertia})};
}

}  // namespace

MassProperties ComputeMassProperties(std::span<const ConvexPiece> pieces, MassMethod method) {
    if (method == MassMethod::Volume) {
        const std::vector<Corners> triangles = CollectTriangles(pieces);
        const VolumeIntegrals integrals(triangles);
        if (integrals.EnclosesVolume()) return FromVolume(triangles, integrals.Center());
    }
    return FromBoundingBox(pieces);
}
