#pragma once

#include <span>

#include "physics/engine/colliders/contact_geom.h"
#include "physics/engine/geoms/reserved_geoms.h"
#include "physics/engine/geoms/zyn_geom_box.h"
#include "physics/engine/geoms/zyn_geom_convex.h"
#include "physics/engine/geoms/zyn_geom_sphere.h"

// The tests behind `CollideGeoms`, which opens a scratch level for them and names the geoms in their results.
// Each has room for at least one contact and returns how many it has written, with normals towards its first shape.

int CollideSpheres(const Vec3& center1, float radius1, const Vec3& center2, float radius2, ContactGeom& contact);
int CollideSphereWithPlane(const Vec3& center, float radius, const ZynGeomPlane& plane, ContactGeom& contact);

int CollideSphereSphere(const ZynGeomSphere& sphere1, const ZynGeomSphere& sphere2, std::span<ContactGeom> room);
int CollideSphereBox(const ZynGeomSphere& sphere, const ZynGeomBox& box, std::span<ContactGeom> room);
int CollideSpherePlane(const ZynGeomSphere& sphere, const ZynGeomPlane& plane, std::span<ContactGeom> room);

int CollideBoxBox(const ZynGeomBox& box1, const ZynGeomBox& box2, std::span<ContactGeom> room);
int CollideBoxPlane(const ZynGeomBox& box, const ZynGeomPlane& plane, std::span<ContactGeom> room);

int CollideCapsuleSphere(const ZynGeomCapsule& capsule, const ZynGeomSphere& sphere, std::span<ContactGeom> room);
int CollideCapsuleBox(const ZynGeomCapsule& capsule, const ZynGeomBox& box, std::span<ContactGeom> room);
int CollideCapsuleCapsule(const ZynGeomCapsule& capsule1, const ZynGeomCapsule& capsule2, std::span<ContactGeom> room);
int CollideCapsulePlane(const ZynGeomCapsule& capsule, const ZynGeomPlane& plane, std::span<ContactGeom> room);

int CollideConvexSphere(const ZynGeomConvex& convex, const ZynGeomSphere& sphere, std::span<ContactGeom> room);
int CollideConvexBox(const ZynGeomConvex& convex, const ZynGeomBox& box, std::span<ContactGeom> room);
/// Does not apply the convex geom's scale to its vertices.
int CollideConvexPlane(const ZynGeomConvex& convex, const ZynGeomPlane& plane, std::span<ContactGeom> room);
int CollideConvexConvex(const ZynGeomConvex& convex1, const ZynGeomConvex& convex2, std::span<ContactGeom> room);
