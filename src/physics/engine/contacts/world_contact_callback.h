#pragma once

#include "physics/engine/space/zyn_space.h"

class ContactPairList;
class ZynWorld;

/// Turns the pairs that a step's collision pass reports into contact pairs and their contact joints.
class WorldContactCallback final : public GeomPairCallback {
public:
    WorldContactCallback(ZynWorld& world, ContactPairList& pairs) : world_(world), pairs_(pairs) {}

    void OnPair(ZynGeom& geom1, ZynGeom& geom2) override;

private:
    ZynWorld& world_;
    ContactPairList& pairs_;
};
