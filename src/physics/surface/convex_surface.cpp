#include "physics/surface/convex_surface.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "physics/surface/phys_log.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

float PreciseLength(double x, double y, double z) {
    return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

void Enclose(const Vec3& point, Vec3& boxMin, Vec3& boxMax) {
    boxMin = {std::min(boxMin.x, point.x), std::min(boxMin.y, point.y), std::min(boxMin.z, point.z)};
    boxMax = {std::max(boxMax.x, point.x), std::max(boxMax.y, point.y), std::max(boxMax.z, point.z)};
}

float FarthestCornerDistance(const Vec3& boxMin, const Vec3& boxMax) {
    return PreciseLength(std::max(-boxMin.x, boxMax.x), std::max(-boxMin.y, boxMax.y), std::max(-boxMin.z, boxMax.z));
}

void ReportCorner(const char* complaint, const Vec3& corner) {
    PhysLog(PhysLogLevel::Error, "%s\n", complaint);
    PhysLog(PhysLogLevel::Error, "%f %f %f\n", corner.x, corner.y, corner.z);
}

}  // namespace

void ConvexPiece::ComputeBounds() {
    boxMin = {kInfinity, kInfinity, kInfinity};
    boxMax = {-kInfinity, -kInfinity, -kInfinity};
    radius = 0.0f;
    for (const Vec3& vertex : vertices) {
        Enclose(vertex, boxMin, boxMax);
        radius = std::max(radius, PreciseLength(vertex.x, vertex.y, vertex.z));
    }
    if (!(boxMin.x < 0 && boxMin.y < 0 && boxMin.z < 0))
        ReportCorner("バウンディングボックスの最小値が０以上です", boxMin);
    if (!(boxMax.x > 0 && boxMax.y > 0 && boxMax.z > 0))
        ReportCorner("バウンディングボックスの最大値が０以下です", boxMax);
}

void ComputeSurfaceBounds(ConvexSurface& surface) {
    surface.boxMin = {kInfinity, kInfinity, kInfinity};
    surface.boxMax = {-kInfinity, -kInfinity, -kInfinity};
    surface.radius = 0.0f;
    for (ConvexPiece& piece : surface.pieces) {
        piece.ComputeBounds();
        if (piece.vertices.empty()) continue;
        const Vec3 low = piece.boxMin + piece.center;
        const Vec3 high = piece.boxMax + piece.center;
        Enclose(low, surface.boxMin, surface.boxMax);
        Enclose(high, surface.boxMin, surface.boxMax);
        surface.radius = std::max(surface.radius, FarthestCornerDistance(low, high));
    }
}
