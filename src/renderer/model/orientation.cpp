#include "renderer/model/orientation.h"

namespace {

Mat4 AxesAsColumns(const Vec3& forward, const Vec3& roughUp) {
    const Vec3 right = Normalized(Cross(roughUp, forward));
    const Vec3 up = Normalized(Cross(forward, right));
    return Transposed(Mat4{{Vec4::From(right, 0), Vec4::From(up, 0), Vec4::From(forward, 0), {0, 0, 0, 1}}});
}

}  // namespace

Mat4 agBuildRotationXYZ(const Vec3& angles) {
    return Mat4::RotationZ(angles.z) * Mat4::RotationX(angles.x) * Mat4::RotationY(angles.y);
}

Mat4 agBuildOrientationFromDirection(const Vec3& direction) {
    constexpr float kVerticalTolerance = 1e-5f;
    const bool vertical = std::abs(direction.x) < kVerticalTolerance && std::abs(direction.z) < kVerticalTolerance;
    return AxesAsColumns(direction, vertical ? Vec3{-direction.y, 0, 0} : Vec3{0, 1, 0});
}

Mat4 agBuildLookAtMatrix(const Vec3& eye, const Vec3& at, const Vec3& up) {
    Mat4 view = AxesAsColumns(Normalized(at - eye), up);
    view[3] = Vec4::From(-TransformDirection(eye, view), 1);
    return view;
}

void agLinePlaneIntersect(Vec3& out, const Vec3& p, const Vec3& q, const Vec4& plane) {
    const Vec3 direction = q - p;
    const float approach = Dot(plane.Xyz(), direction);
    if (approach != 0) out = p + direction * ((-plane.w - Dot(plane.Xyz(), p)) / approach);
}
