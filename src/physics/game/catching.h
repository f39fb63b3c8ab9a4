#pragma once

// Holding things: each attacher ("hand") of a model kind has one catch joint, which is loose until it holds a body.

#include <cstdint>
#include <string_view>

#include "game/messages/dynamic_params.h"

class ElementContainer;
class ObjectElement;
class PhysObject;
class ZynBody;
class ZynJoint;

inline constexpr int CATCH_STATUS_MAX = 2;

/// Stops the program, and answers false, if the model kind has more attachers than a binding record has room for.
bool CheckAttacherCount(std::int32_t modelKind);

/// Gives the object its catch joints. The rows' element keys must be known (`BindCollisionCallbacks`).
void BuildAttachConstraints(ElementContainer& container, ObjectElement& object, std::int32_t modelKind);
void AddAttachConstraint(ElementContainer& container, ObjectElement& object, std::string_view name,
                         std::int32_t elementKey);

/// Which hand a member is: 0 or 1. Any other member stops the program.
int FindAttacherIndex(std::int32_t modelKind, std::int32_t elementKey);

/// The record's binding if that holds `key`, else null.
const BindingRecord* MatchIdPair(const DynamicParams& params, ObjectKey key);

/// Midway between the hands, or with `single` at the first; the origin for an object without any.
Vec3 ComputeCatchCenter(const ObjectElement& object, bool single);

/// Joins the two bodies as they stand.
void AttachCatchJoint(ZynBody& hand, ZynJoint& joint, ZynBody& caught);
/// Clears the holder's binding record. `joint` and `caught` may be null.
void ReleaseCatch(ObjectElement& holder, ZynJoint* joint, PhysObject* caught);
/// Has every other object of the container let go of `object`.
void ReleaseCatchesOf(const ElementContainer& container, const ObjectElement& object);
