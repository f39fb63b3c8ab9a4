#pragma once

#include <span>
#include <vector>

#include "physics/engine/colliders/collide_geoms.h"
#include "physics/engine/contacts/contact_result.h"
#include "physics/engine/space/zyn_space.h"

/// Gathers the answers to a query: one result for each pair that really touches. It makes no joints and tells nobody.
class ContactCollector final : public GeomPairCallback {
public:
    void OnPair(ZynGeom& geom1, ZynGeom& geom2) override {
        PairContacts room;
        const std::span<const ContactGeom> points = CollideGeoms(geom1, geom2, room);
        if (!points.empty()) results_.emplace_back().Fill(geom1, geom2, points);
    }

    void Clear() { results_.clear(); }
    std::span<const ContactResult> Results() const { return results_; }

private:
    std::vector<ContactResult> results_;
};
