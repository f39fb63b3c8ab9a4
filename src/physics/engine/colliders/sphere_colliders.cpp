#include <cmath>

#include "physics/engine/colliders/closest_points.h"
#include "physics/engine/colliders/colliders.h"

namespace {

/// The sphere leaves along the axis on which its centre is farthest from the middle, not through the nearest face.
ContactGeom ContactInsideBox(const ZynGeomSphere& sphere, const ZynGeomBox& box, const Vec3& local) {
    int axis = 0;
    for (const int other : {1, 2}) {
        if (std::abs(local[other]) > std::abs(local[axis])) axis = other;
    }
    const Vec3 outwards = box.Rotation().Column(axis) * (local[axis] > 0.0f ? 1.0f : -1.0f);
    return {sphere.Position(), outwards, box.HalfSides()[axis] - std::abs(local[axis]) + sphere.GetRadius()};
}

}  // namespace

int CollideSpheres(const Vec3& center1, float radius1, const Vec3& center2, float radius2, ContactGeom& contact) {
    const float distance = Length(center1 - center2);
    if (!(distance <= radius1 + radius2)) return 0;
    if (distance <= 0.0f) {
        contact = {center1, kUnitAxes[0], radius1 + radius2};
    } else {
        const Vec3 normal = (center1 - center2) / distance;
        contact = {center1 + normal * (0.5f * (radius2 - radius1 - distance)), normal, radius1 + radius2 - distance};
    }
    return 1;
}

int CollideSphereSphere(const ZynGeomSphere& sphere1, const ZynGeomSphere& sphere2, std::span<ContactGeom> room) {
    return CollideSpheres(sphere1.Position(), sphere1.GetRadius(), sphere2.Position(), sphere2.GetRadius(), room[0]);
}

int CollideSphereBox(const ZynGeomSphere& sphere, const ZynGeomBox& box, std::span<ContactGeom> room) {
    const Vec3 local = box.Transform().FromWorld(sphere.Position());
    const Vec3 nearest = ClampToBox(local, box.HalfSides());
    if (nearest == local) {
        room[0] = ContactInsideBox(sphere, box, local);
        return 1;
    }

    const Vec3 outwards = box.Rotation() * (local - nearest);
    const float depth = sphere.GetRadius() - Length(outwards);
    if (!(depth >= 0.0f)) return 0;
    room[0] = {box.Transform().ToWorld(nearest), Normalized(outwards), depth};
    return 1;
}

int CollideSpherePlane(const ZynGeomSphere& sphere, const ZynGeomPlane& plane, std::span<ContactGeom> room) {
    return CollideSphereWithPlane(sphere.Position(), sphere.GetRadius(), plane, room[0]);
}

int CollideSphereWithPlane(const Vec3& center, float radius, const ZynGeomPlane& plane, ContactGeom& contact) {
    const float depth = plane.DepthOf(center) + radius;
    if (!(depth >= 0.0f)) return 0;
    contact = {center - plane.Normal() * radius, plane.Normal(), depth};
    return 1;
}
