#pragma once

#include <cstdint>
#include <memory>

#include "physics/engine/geoms/zyn_geom.h"

class ZynGeomBox;
class ZynGeomConvex;
class ZynGeomSphere;

/// Receives the pairs of geoms that may touch. It may create geoms, but neither removes nor destroys any.
class GeomPairCallback {
public:
    virtual ~GeomPairCallback() = default;
    virtual void OnPair(ZynGeom& geom1, ZynGeom& geom2) = 0;
};

/// Hands the pair on unless the two share a body, ignore each other or have boxes that lie apart.
void TestGeomPair(GeomPairCallback& callback, ZynGeom& geom1, ZynGeom& geom2);

/// A set of geoms that can tell which of them may touch. The geoms still in it end with it.
///
/// Those whose placement has changed since the last collision pass stand at the front of its list.
class ZynSpace {
public:
    virtual ~ZynSpace() = default;

    // The new geom is in the space, at the origin.
    ZynGeomSphere* CreateSphere(float radius);
    ZynGeomBox* CreateBox(const Vec3& sides);
    ZynGeomConvex* CreateConvex();
    /// For a geom that this space has created, in it or not.
    void DestroyGeom(ZynGeom* geom) { delete geom; }

    virtual void Add(ZynGeom& geom);
    virtual void Remove(ZynGeom& geom);

    /// Reports, once each, the pairs of which at least one geom has changed its placement since the last call.
    virtual void CollideAll(GeomPairCallback& callback) = 0;
    /// Reports every pair of `geom`, as the first of the two. Later passes run as if this had not been called.
    virtual void CollideGeom(GeomPairCallback& callback, ZynGeom& geom) = 0;

    /// Takes all geoms out and puts them back so that the list runs from the oldest to the newest.
    void SortBySerial();

    int GeomCount() const { return count_; }
    const Chain<ZynGeom>& Geoms() const { return geoms_; }

protected:
    ZynSpace() = default;

    virtual std::unique_ptr<SpaceGeomData> CreateGeomData(ZynGeom& geom) = 0;

    /// For the destructor of the derived class, while its `Remove` can still be called.
    void DestroyGeoms();

    static bool PlacementChanged(const ZynGeom& geom) { return geom.placementChanged_; }
    /// Marks a geom as dealt with by a collision pass.
    void Settle(ZynGeom& geom);

private:
    friend class ZynGeom;

    template <class Geom>
    Geom* Adopt(Geom* geom);
    void MoveToFront(ZynGeom& geom) { geoms_.PushFront(geom); }

    Chain<ZynGeom> geoms_;
    int count_ = 0;
    std::uint32_t nextSerial_ = 0;
};
