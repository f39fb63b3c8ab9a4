#pragma once

// The members of an object that have a physics object, a body or a joint, in the object's order.

#include "physics/engine/joints/zyn_joint.h"
#include "physics/scene/elements/constraint_element.h"
#include "physics/scene/elements/object_element.h"
#include "physics/scene/elements/simplex_element.h"

void ForEachPhysObject(const ObjectElement& object, const auto& visit) {
    for (const SimplexElement* member : object.Simplexes()) {
        if (PhysObject* const physObject = member->GetPhysObject()) visit(*physObject);
    }
}

void ForEachBody(const ObjectElement& object, const auto& visit) {
    for (const SimplexElement* member : object.Simplexes()) {
        if (ZynBody* const body = member->GetBody()) visit(*body);
    }
}

/// `visit` gets the member and its joint.
void ForEachJoint(const ObjectElement& object, const auto& visit) {
    for (ConstraintElement* member : object.Constraints()) {
        if (ZynJoint* const joint = member->GetJoint()) visit(*member, *joint);
    }
}
