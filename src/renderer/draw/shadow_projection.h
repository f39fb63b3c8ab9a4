#pragma once

#include <optional>

#include "core/util/math.h"

/// A light's camera, fitted around the region that a shadow map must cover.
struct AgShadowProjection {
    Mat4 view;
    /// Directional light: the edge of the covered square. Point light: the distance of the near plane.
    float size = 0;
    /// From the world to the map's texture coordinates.
    Mat4 texture;
};

/// Where a light's camera stands and how it is turned; `direction` and `side` are unit vectors at right angles.
struct AgLightFrame {
    Vec3 eye;
    Vec3 direction;
    Vec3 side;
};

/// Fits the camera to a sphere. `light` is a unit direction or, with `perspective`, the position of a point light,
/// whose near plane then measures `width` by `height`. Nothing when a point light lies inside the sphere.
std::optional<AgShadowProjection> agFitShadowProjection(const Vec3& centre, const Vec3& light, float radius,
                                                        float width, float height, bool perspective);

/// The distance from `eye` at which a window of `width` just frames the sphere. Nothing from inside it.
std::optional<float> agFrustumScale(const Vec3& centre, float radius, const Vec3& eye, float width);

Mat4 agLightViewMatrix(const AgLightFrame& frame);

/// Projects along the light onto a plane that faces it, and maps that plane's window to 0..1 with v downward.
Mat4 agTextureProjection(const AgLightFrame& frame, float width, float height, float size, bool perspective);

/// Projects onto the plane n . x = 1: from the point `light` with `perspective`, else along the direction `light`.
Mat4 agPlaneProjection(const Vec3& light, const Vec3& n, bool perspective);

/// The name under which the shadow pass knows the fit.
inline std::optional<AgShadowProjection> agShadowTextureMatrix(const Vec3& centre, const Vec3& light, float radius,
                                                               float width, float height, bool pointLight) {
    return agFitShadowProjection(centre, light, radius, width, height, pointLight);
}
