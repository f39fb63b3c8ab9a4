#pragma once

#include <array>
#include <optional>

#include "physics/engine/geoms/convex_face.h"

/// The t at which origin + t direction meets the plane. Nothing if the direction is parallel to it.
std::optional<float> RayPlaneIntersection(const Vec3& origin, const Vec3& direction, const PhysPlane& plane);

struct PolygonPoint {
    Vec3 position{};
    float depth = 0.0f;  ///< Carried along the edges when they are cut.
};

/// A triangle or quadrilateral as up to four planes have cut it.
class ClippedPolygon {
public:
    void Add(const PolygonPoint& point) { points_[size_++] = point; }

    /// Keeps what lies on the plane or on the side that it faces.
    void Clip(const PhysPlane& plane);
    /// Keeps the points whose depth is 0 or more.
    void DropNegative();

    int Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    const PolygonPoint& operator[](int index) const { return points_[index]; }
    PolygonPoint* begin() { return points_.data(); }
    PolygonPoint* end() { return points_.data() + size_; }
    const PolygonPoint* begin() const { return points_.data(); }
    const PolygonPoint* end() const { return points_.data() + size_; }

private:
    /// A cut adds one point, or with the worst rounding half as many again: 4, 6, 9, 13, 19.
    static constexpr int kCapacity = 19;

    std::array<PolygonPoint, kCapacity> points_;
    int size_ = 0;
};

enum class ClipMode : int {
    Prism = 0,        ///< Keeps what lies straight above or below the face.
    BeneathFace = 1,  ///< Keeps what lies on or below the face's plane.
    BeneathAndPrism = 2,
};

void ClipPolygon(const ConvexFace& face, ClippedPolygon& polygon, ClipMode mode);
