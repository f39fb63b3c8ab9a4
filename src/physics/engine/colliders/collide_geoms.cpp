#include "physics/engine/colliders/collide_geoms.h"

#include "core/util/scratch_alloc.h"
#include "physics/engine/colliders/colliders.h"
#include "physics/engine/support/phys_profiler.h"

namespace {

using Collider = int (*)(const ZynGeom&, const ZynGeom&, std::span<ContactGeom>);

/// A collider, with its geoms as the table has them.
template <class Geom1, class Geom2, int (*Collide)(const Geom1&, const Geom2&, std::span<ContactGeom>)>
int Untyped(const ZynGeom& geom1, const ZynGeom& geom2, std::span<ContactGeom> room) {
    return Collide(static_cast<const Geom1&>(geom1), static_cast<const Geom2&>(geom2), room);
}

class ColliderTable {
public:
    struct Entry {
        Collider collider = nullptr;
        bool reverse = false;  ///< The collider takes the geoms the other way round.
    };

    constexpr void SetCollider(GeomClass class1, GeomClass class2, Collider collider) {
        entries_[IndexOf(class2, class1)] = {collider, true};
        entries_[IndexOf(class1, class2)] = {collider, false};
    }

    const Entry& Find(GeomClass class1, GeomClass class2) const { return entries_[IndexOf(class1, class2)]; }

private:
    static constexpr int IndexOf(GeomClass class1, GeomClass class2) {
        return static_cast<int>(class1) * kGeomClassCount + static_cast<int>(class2);
    }

    std::array<Entry, kGeomClassCount * kGeomClassCount> entries_{};
};

/// Convex surfaces and capsules have no test between them: the pair is dispatched like any other and never touches.
int NoContacts(const ZynGeom&, const ZynGeom&, std::span<ContactGeom>) {
    return 0;
}

/// Two planes have no collider and never touch.
constexpr ColliderTable InitColliders() {
    using enum GeomClass;
    ColliderTable table;
    table.SetCollider(Sphere, Sphere, Untyped<ZynGeomSphere, ZynGeomSphere, CollideSphereSphere>);
    table.SetCollider(Sphere, Box, Untyped<ZynGeomSphere, ZynGeomBox, CollideSphereBox>);
    table.SetCollider(Sphere, Plane, Untyped<ZynGeomSphere, ZynGeomPlane, CollideSpherePlane>);
    table.SetCollider(Box, Box, Untyped<ZynGeomBox, ZynGeomBox, CollideBoxBox>);
    table.SetCollider(Box, Plane, Untyped<ZynGeomBox, ZynGeomPlane, CollideBoxPlane>);
    table.SetCollider(Capsule, Sphere, Untyped<ZynGeomCapsule, ZynGeomSphere, CollideCapsuleSphere>);
    table.SetCollider(Capsule, Box, Untyped<ZynGeomCapsule, ZynGeomBox, CollideCapsuleBox>);
    table.SetCollider(Capsule, Capsule, Untyped<ZynGeomCapsule, ZynGeomCapsule, CollideCapsuleCapsule>);
    table.SetCollider(Capsule, Plane, Untyped<ZynGeomCapsule, ZynGeomPlane, CollideCapsulePlane>);
    table.SetCollider(Convex, Convex, Untyped<ZynGeomConvex, ZynGeomConvex, CollideConvexConvex>);
    table.SetCollider(Convex, Sphere, Untyped<ZynGeomConvex, ZynGeomSphere, CollideConvexSphere>);
    table.SetCollider(Convex, Box, Untyped<ZynGeomConvex, ZynGeomBox, CollideConvexBox>);
    table.SetCollider(Convex, Capsule, NoContacts);
    table.SetCollider(Convex, Plane, Untyped<ZynGeomConvex, ZynGeomPlane, CollideConvexPlane>);
    return table;
}

constexpr ColliderTable kColliders = InitColliders();

}  // namespace

std::span<ContactGeom> CollideGeoms(ZynGeom& geom1, ZynGeom& geom2, std::span<ContactGeom> room) {
    if (&geom1 == &geom2 || (geom1.Body() && geom1.Body() == geom2.Body()) || room.empty()) return {};
    const auto [collider, reverse] = kColliders.Find(geom1.GetClass(), geom2.GetClass());
    if (!collider) return {};

    const ProfileScope timer(geom1.Profiler(), PhysTimer::NarrowPhase);
    const ScratchAlloc::Scope level(*gCurrentScratch);
    const auto contacts = room.first(reverse ? collider(geom2, geom1, room) : collider(geom1, geom2, room));
    for (ContactGeom& contact : contacts) {
        if (reverse) contact.normal = -contact.normal;
        contact.geom1 = &geom1;
        contact.geom2 = &geom2;
    }
    return contacts;
}
