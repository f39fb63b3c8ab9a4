#include "renderer/draw/shadow_projection.h"

namespace {

/// Across the light and the z axis; a light along that axis takes the x axis.
Vec3 SideOf(const Vec3& direction) {
    const Vec3 side = Cross(direction, {0, 0, 1});
    return LengthSquared(side) > 0 ? Normalized(side) : Vec3{1, 0, 0};
}

Mat4 FromAxes(const Vec3& x, const Vec3& y, const Vec3& z, const Vec3& origin) {
    return {{Vec4::From(x, 0), Vec4::From(y, 0), Vec4::From(z, 0), Vec4::From(origin, 1)}};
}

/// Projects from the homogeneous point `from` onto the plane of the points p with p . plane = 0.
Mat4 ProjectionOntoPlane(const Vec4& from, const Vec4& plane, float scale) {
    const float height = Dot(from, plane);
    Mat4 projection;
    for (std::size_t row = 0; row < std::size(projection.rows); ++row) {
        projection[row] = from * plane[row];
        projection[row][row] -= height;
        projection[row] *= scale;
    }
    return projection;
}

}  // namespace

std::optional<AgShadowProjection> agFitShadowProjection(const Vec3& centre, const Vec3& light, float radius,
                                                        float width, float height, bool perspective) {
    const Vec3 eye = perspective ? light : centre - radius * light;
    const std::optional<float> size = perspective ? agFrustumScale(centre, radius, eye, width) : 2 * radius;
    if (!size) return std::nullopt;

    const Vec3 direction = perspective ? Normalized(centre - eye) : light;
    const AgLightFrame frame{eye, direction, SideOf(direction)};
    return AgShadowProjection{agLightViewMatrix(frame), *size,
                              agTextureProjection(frame, width, height, *size, perspective)};
}

std::optional<float> agFrustumScale(const Vec3& centre, float radius, const Vec3& eye, float width) {
    const float distance = Length(centre - eye);
    if (!(distance > radius)) return std::nullopt;
    const float sine = radius / distance;
    return std::sqrt(1 - sine * sine) * distance * width / (2 * radius);
}

Mat4 agLightViewMatrix(const AgLightFrame& frame) {
    const Vec3 right = Normalized(Cross(frame.side, frame.direction));
    const Vec3 forward = Normalized(frame.direction);
    return InverseRigid(FromAxes(right, Cross(forward, right), forward, frame.eye));
}

Mat4 agTextureProjection(const AgLightFrame& frame, float width, float height, float size, bool perspective) {
    const Vec3 origin = frame.eye + (perspective ? size : 1.0f) * frame.direction;
    const Vec3 normal = -frame.direction;

    // The plane n . x = 1 cannot hold the world's origin, so this is done about the light's eye.
    const Vec3 fromEye = origin - frame.eye;
    const Mat4 ontoPlane =
        Mat4::Translation(-frame.eye) *
        agPlaneProjection(perspective ? Vec3{} : frame.direction, normal / Dot(fromEye, normal), perspective) *
        Mat4::Translation(-fromEye);
    const Mat4 intoFrame = Transposed(FromAxes(Normalized(Cross(normal, frame.side)), frame.side, normal, {}));
    const Vec3 scale = perspective ? Vec3{1 / width, -1 / height, 1} : Vec3{1 / size, -1 / size, 1};
    return ontoPlane * intoFrame * Mat4::Scaling(scale) * Mat4::Translation({0.5f, 0.5f, 1});
}

Mat4 agPlaneProjection(const Vec3& light, const Vec3& n, bool perspective) {
    const Vec4 plane = Vec4::From(n, -1);
    if (perspective) return ProjectionOntoPlane(Vec4::From(light, 1), plane, 1);
    return ProjectionOntoPlane(Vec4::From(light, 0), plane, -1 / Dot(light, n));
}
