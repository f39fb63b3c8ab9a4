#include "physics/engine/space/zyn_space.h"

#include "physics/engine/geoms/zyn_geom_box.h"
#include "physics/engine/geoms/zyn_geom_convex.h"
#include "physics/engine/geoms/zyn_geom_sphere.h"
#include "physics/engine/support/ordering.h"

void TestGeomPair(GeomPairCallback& callback, ZynGeom& geom1, ZynGeom& geom2) {
    if (geom1.Body() && geom1.Body() == geom2.Body()) return;
    if ((geom1.category & geom2.ignore) || (geom1.ignore & geom2.category)) return;
    if (!geom1.Bounds().Overlaps(geom2.Bounds())) return;
    if (geom1.RejectsBounds(geom2.Bounds()) || geom2.RejectsBounds(geom1.Bounds())) return;
    callback.OnPair(geom1, geom2);
}

template <class Geom>
Geom* ZynSpace::Adopt(Geom* geom) {
    geom->serial_ = nextSerial_++;
    geom->spaceData_ = CreateGeomData(*geom);
    Add(*geom);
    return geom;
}

ZynGeomSphere* ZynSpace::CreateSphere(float radius) {
    return Adopt(new ZynGeomSphere(radius));
}

ZynGeomBox* ZynSpace::CreateBox(const Vec3& sides) {
    return Adopt(new ZynGeomBox(sides));
}

ZynGeomConvex* ZynSpace::CreateConvex() {
    return Adopt(new ZynGeomConvex());
}

void ZynSpace::DestroyGeoms() {
    while (ZynGeom* geom = geoms_.Front()) DestroyGeom(geom);
}

void ZynSpace::Add(ZynGeom& geom) {
    geom.space_ = this;
    geom.placementChanged_ = geom.boundsStale_ = true;
    geoms_.PushFront(geom);
    ++count_;
}

void ZynSpace::Remove(ZynGeom& geom) {
    geom.LeaveChain();
    geom.space_ = nullptr;
    --count_;
}

void ZynSpace::Settle(ZynGeom& geom) {
    if (geom.boundsStale_) {
        MoveToFront(geom);  // Moved again by a callback of this very pass.
    } else {
        geom.placementChanged_ = geom.moved_ = false;
    }
}

void ZynSpace::SortBySerial() {
    ArrayBase<ZynGeom*> taken;
    while (ZynGeom* geom = geoms_.Front()) {
        Remove(*geom);
        taken.PushBack(geom);
    }
    SortNewestFirst(taken);
    for (ZynGeom* geom : taken) Add(*geom);
}
