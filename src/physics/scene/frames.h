#pragma once

#include "core/util/math.h"
#include "physics/engine/support/rotation.h"

// The physics frame is the render frame with y reversed. A physics rotation acts on column vectors and a render
// matrix on row vectors, so M[i][j] = s(i) s(j) R[j][i] with s = (1, -1, 1).

inline Vec3 TransformPointByPose(const PhysTransform& pose, const Vec3& point) {
    return pose.ToWorld(point);
}

constexpr Vec3 PhysToRenderPosition(const Vec3& p) {
    return {p.x, -p.y, p.z};
}

constexpr Vec3 RenderToPhysPosition(const Vec3& p) {
    return PhysToRenderPosition(p);
}

constexpr Mat3 RenderMatrixToPhysRotation(const Mat4& m) {
    return {{{m[0][0], -m[1][0], m[2][0]}, {-m[0][1], m[1][1], -m[2][1]}, {m[0][2], -m[1][2], m[2][2]}}};
}

constexpr Mat4 PhysRotationToRenderMatrix(const Mat3& r) {
    return {{{r[0][0], -r[1][0], r[2][0], 0},
             {-r[0][1], r[1][1], -r[2][1], 0},
             {r[0][2], -r[1][2], r[2][2], 0},
             {0, 0, 0, 1}}};
}

constexpr PhysTransform RenderMatrixToPhysPose(const Mat4& m) {
    return {RenderMatrixToPhysRotation(m), RenderToPhysPosition(m[3].Xyz())};
}

constexpr Mat4 PhysPoseToRenderMatrix(const PhysTransform& pose) {
    Mat4 m = PhysRotationToRenderMatrix(pose.rotation);
    m[3] = Vec4::From(PhysToRenderPosition(pose.position), 1);
    return m;
}
