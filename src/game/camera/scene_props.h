#pragma once

// Unseen things that the cameras keep in the stage's scene. They stay out of the collision space except for the length
// of a query, so that no player's camera changes the game.

#include <span>

#include "physics/engine/contacts/contact_result.h"
#include "physics/scene/elements/element_container.h"
#include "physics/scene/elements/object_element.h"
#include "physics/scene/elements/simplex_element.h"

inline void HideProp(SimplexElement& prop) {
    prop.SetEnabled(false);
    if (prop.GetPhysObject()) prop.GetPhysObject()->RemoveGeomsFromSpace();
}

/// Deletes the object that `member` belongs to. Null is allowed.
inline void RemoveProp(const MemberElement* member) {
    if (member) member->GetContainer()->RemoveObject(*member->GetOwner());
}

/// What the prop touches in that pose, with itself as side 1. The results last until the next query.
inline std::span<const ContactResult> ProbeWith(SimplexElement& prop, const PhysTransform& pose, const Vec3& scale) {
    PhysObject* const probe = prop.GetPhysObject();
    if (!probe) return {};

    prop.SetScale(scale);
    prop.SetPositionPhys(pose.position);
    prop.SetRotationPhys(pose.rotation);
    probe->AddGeomsToSpace();
    const std::span<const ContactResult> contacts = probe->CollectContacts();
    probe->RemoveGeomsFromSpace();
    return contacts;
}
