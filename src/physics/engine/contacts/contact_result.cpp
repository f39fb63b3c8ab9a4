#include "physics/engine/contacts/contact_result.h"

#include "physics/engine/colliders/contact_geom.h"
#include "physics/engine/geoms/zyn_geom.h"
#include "physics/engine/phys_object.h"

void ContactResult::Fill(ZynGeom& first, ZynGeom& second, std::span<const ContactGeom> points) {
    geom1 = &first;
    geom2 = &second;
    owner1 = first.Owner();
    owner2 = second.Owner();
    material1 = owner1 ? &owner1->material : nullptr;
    material2 = owner2 ? &owner2->material : nullptr;

    contacts.Clear();
    for (const ContactGeom& point : points) contacts.PushBack({point.normal, point.position, point.depth});
}
