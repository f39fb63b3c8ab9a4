#pragma once

#include <optional>

#include "core/util/math.h"

struct AgModel;
struct PhysPlane;

// Finding what lies under the cursor. Everything here is in the render frame.

/// The line of sight through one point of the screen, from the near plane to the far plane.
struct PickRay {
    Vec3 nearPoint;
    Vec3 farPoint;
};

struct RayHit {
    Vec3 point;
    /// 0 at the origin, 1 a whole direction vector further.
    float fraction = 0.0f;
};

/// `x` and `y` run from -1 to 1 across the screen, y upwards. Uses the renderer's current view and projection.
PickRay ComputePickRay(float x, float y);

/// Where the ray meets the plane that faces the camera and passes through `planePoint`.
std::optional<Vec3> PickPointOnViewPlane(const PickRay& ray, const Vec3& planePoint);

/// Of the whole line, also behind the origin. Nothing if it is parallel to the plane.
std::optional<RayHit> RayPlaneIntersect(const Vec3& origin, const Vec3& direction, const PhysPlane& plane);

/// Where the segment first enters the bounding box of one of the model's meshes, placed as at the last node update.
std::optional<RayHit> RayTestModel(const AgModel& model, const Vec3& start, const Vec3& end);
