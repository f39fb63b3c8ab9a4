#include "physics/engine/contacts/world_contact_callback.h"

#include "physics/engine/bodies/zyn_body.h"
#include "physics/engine/bodies/zyn_group.h"
#include "physics/engine/colliders/collide_geoms.h"
#include "physics/engine/contacts/contact_pair_list.h"

namespace {

bool IsMovedScenery(const ZynGeom& geom) {
    return !geom.Body() && geom.HasMoved();
}

bool NeedsContacts(const ZynGeom& geom1, const ZynGeom& geom2) {
    const ZynBody* body1 = geom1.Body();
    const ZynBody* body2 = geom2.Body();
    if (body1 == body2) return false;
    if (!body2) return !body1->IsDisabled() || geom2.HasMoved();
    if (!body1) return !body2->IsDisabled() || geom1.HasMoved();
    return !(body1->IsDisabled() && body2->IsDisabled()) && !body1->IsConnectedTo(*body2);
}

}  // namespace

void WorldContactCallback::OnPair(ZynGeom& geom1, ZynGeom& geom2) {
    if (!NeedsContacts(geom1, geom2)) return;
    PairContacts room;
    const std::span<const ContactGeom> points = CollideGeoms(geom1, geom2, room);
    if (points.empty()) return;

    ContactPairItem* known = pairs_.Find(geom1, geom2);
    ContactPairItem& pair = known ? *known : pairs_.Create(geom1, geom2);
    pair.Refill(world_, geom1, geom2, points);
    pairs_.AddTouching(pair, known == nullptr);

    // Between two bodies the contact joints have done the waking.
    if (IsMovedScenery(geom1)) geom2.Body()->Group().Wake();
    if (IsMovedScenery(geom2)) geom1.Body()->Group().Wake();
}
