#pragma once

#include <optional>

#include "game/messages/dynamic_params.h"

class MotionDriver;
class ObjectElement;
class SimplexElement;
class ZynBody;
struct NET_TAG;

/// The parts of an object that one control step works on.
struct ControlBodies {
    ObjectElement& object;
    /// Stands for the whole object in parameter records.
    ZynBody& main;

    // A doll has both; an obstacle has no motion element.
    MotionDriver* driver = nullptr;
    SimplexElement* motionElement = nullptr;

    /// A doll that is steered by all its limbs at once.
    bool perMember = false;
};

/// Nothing for an obstacle that cannot move, and for a doll that lacks a part; the latter stops the program.
std::optional<ControlBodies> ResolveControlBodies(ObjectElement& object, const NET_TAG& tag);

/// The first member that the model kind's table of main bodies names, or null.
ZynBody* FindMainBody(const ObjectElement& object, std::int32_t modelKind);

/// Writes the selected fields of `params`, all but those of the motion, into the bodies and the object record.
void ApplyToBodies(const DynamicParams& params, const ControlBodies& bodies);
/// The same fields as they stand, all selected.
DynamicParams ReadFromBodies(const ControlBodies& bodies);
