#include "physics/surface/mass_properties.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "physics/surface/phys_log.h"

namespace {

using Point = std::array<double, 3>;
using Corners = std::array<Point, 3>;

Point Minus(const Point& a, const Point& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double Dot(const Point& a, const Point& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/// (b - a) x (c - a): twice the area, pointing outwards.
Point TriangleCross(const Corners& corners) {
    const Point u = Minus(corners[1], corners[0]);
    const Point v = Minus(corners[2], corners[0]);
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

Vec3 ToVec3(const Point& p) {
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

Point Place(const ConvexPiece& piece, const Vec3& vertex) {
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
/// whichever projection is the larger.
class ZynRotInertiaSolver {
public:
    /// The mean square of coordinate `axis`, measured from `center`.
    static double FindCenterGivenXYZ(std::span<const Corners> triangles, int axis, const Point& center) {
        ZynRotInertiaSolver solver;
        for (const Corners& triangle : triangles) {
            Corners abc;
            for (int corner = 0; corner < 3; ++corner) {
                const Point p = Minus(triangle[corner], center);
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

    void AddTriangle(const Corners& corners) {
        const Point n = TriangleCross(corners);
        if (std::abs(n[kC]) < std::abs(n[kB])) {
            const double k = 0.5 * n[kC] / n[kB];
            AddEdges(corners, [k](double b, double c) { return c * (k * c + b); });
        } else if (std::abs(n[kC]) > kNegligible * std::sqrt(Dot(n, n))) {
            const double k = -0.5 * n[kB] / n[kC];
            AddEdges(corners, [k](double b, double) { return k * b * b; });
        }
    }

    /// The integrands are polynomials of degree 4 at most, for which three Gauss points are exact.
    void AddEdges(const Corners& corners, const auto& f) {
        struct Sample {
            double t, weight;
        };
        constexpr double kSpread = 0.3872983346207417;  // sqrt(3 / 20)
        constexpr Sample kSamples[] = {{0.5 - kSpread, 5.0 / 18}, {0.5, 8.0 / 18}, {0.5 + kSpread, 5.0 / 18}};

        for (int i = 0; i < 3; ++i) {
            const Point& p = corners[i];
            const Point edge = Minus(corners[(i + 1) % 3], p);
            if (std::abs(edge[kA]) < kNegligible * std::sqrt(Dot(edge, edge))) continue;
            for (const auto [t, weight] : kSamples) {
                const double a = p[kA] + t * edge[kA];
                const double share = weight * edge[kA] * f(p[kB] + t * edge[kB], p[kC] + t * edge[kC]);
                volume_ += share;
                secondMoment_ += share * a * a;
            }
        }
    }

    double volume_ = 0.0;
    double secondMoment_ = 0.0;
};

/// Sums over the tetrahedra that the triangles form with the origin.
struct VolumeIntegrals {
    double squaredAreas = 0.0;
    double sixVolumes = 0.0;
    Point moment{};

    explicit VolumeIntegrals(std::span<const Corners> triangles) {
        for (const Corners& t : triangles) {
            const Point n = TriangleCross(t);
            const double d = Dot(n, t[0]);
            squaredAreas += Dot(n, n);
            sixVolumes += d;
            for (int i = 0; i < 3; ++i) moment[i] += d * (t[0][i] + t[1][i] + t[2][i]) / 4;
        }
    }

    bool EnclosesVolume() const {
        const double size = std::sqrt(squaredAreas);
        return sixVolumes > size * size * size * 1e-9;
    }

    Point Center() const { return {moment[0] / sixVolumes, moment[1] / sixVolumes, moment[2] / sixVolumes}; }
};

MassProperties FromVolume(std::span<const Corners> triangles, const Point& center) {
    Point q;
    for (int axis = 0; axis < 3; ++axis) q[axis] = ZynRotInertiaSolver::FindCenterGivenXYZ(triangles, axis, center);

    // Not the textbook sum of the two mean squares: stored surfaces, and the masses tuned for them, use this.
    const auto combine = [](double u, double v) { return std::sqrt(u * u + v * v); };
    const Point inertia{combine(q[1], q[2]), combine(q[0], q[2]), combine(q[0], q[1])};

    PhysLog(PhysLogLevel::Progress, "重心\t%f %f %f\n", center[0], center[1], center[2]);
    PhysLog(PhysLogLevel::Progress, "慣性\t%f %f %f\n", inertia[0], inertia[1], inertia[2]);
    return {.center = ToVec3(center), .inertia = ToVec3(inertia), .fromVolume = true};
}

MassProperties FromBoundingBox(std::span<const ConvexPiece> pieces) {
    PhysLog(PhysLogLevel::Warning, "重心及び慣性テンソルが求められない！！\n");
    Point low{}, high{};
    bool first = true;
    for (const ConvexPiece& piece : pieces) {
        for (const Vec3& vertex : piece.vertices) {
            const Point p = Place(piece, vertex);
            for (int i = 0; i < 3; ++i) {
                low[i] = first ? p[i] : std::min(low[i], p[i]);
                high[i] = first ? p[i] : std::max(high[i], p[i]);
            }
            first = false;
        }
    }
    const Point diagonal = Minus(high, low);
    const double inertia = 0.5 * Dot(diagonal, diagonal) / 4;
    return {.center = ToVec3({(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2}),
            .inertia = ToVec3({inertia, inertia, inertia})};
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
