#pragma once

// What the game does to a body or to all the members of an object. Everything is in the physics frame. Members
// without a physics object, such as the skin of a character, are left out.

#include "game/messages/dynamic_params.h"

class ElementContainer;
class MeshElement;
class ObjectElement;
class PhysObject;
class SimplexElement;
class ZynBody;
struct JOR_ZYN_REALOBJECT;

// These read and write the poses that `gPoseCopyMode` selects.
const Vec3& GetBodyPositionByMode(const ZynBody& body);
const Mat3& GetBodyRotationByMode(const ZynBody& body);
void SetBodyPositionByMode(ZynBody& body, const Vec3& position);
void SetBodyRotationByMode(ZynBody& body, const Mat3& rotation);
const Vec3& GetPositionByMode(const DynamicParams& params);
const Mat3& GetRotationByMode(const DynamicParams& params);

/// The body of the first simplex that has one, or null.
ZynBody* GetFirstBody(const ObjectElement& object);

void SetObjectRotationByMode(ObjectElement& object, const Mat3& rotation);
/// Shifts all bodies alike, so that `reference` ends at `target`.
void MoveObjectTo(ObjectElement& object, const ZynBody& reference, const Vec3& target);

/// Of each member, not of the whole.
void SetObjectMass(ObjectElement& object, float mass);
float GetObjectTotalMass(const ObjectElement& object);
float GetObjectMaxSpeed(const ObjectElement& object);

/// The scale of the first simplex. A missing object stops the program.
float GetObjectScale(const ObjectElement* object);
/// Gives the member that scale and multiplies its position by it.
void ScaleMember(SimplexElement& member, float factor);
/// Does nothing for a factor that is not above 0.
void ScaleObjectMembers(ObjectElement& object, float factor);

void SetObjectConstraintLimits(ObjectElement& object, float low, float high);
void RestoreObjectConstraintLimits(ObjectElement& object);

// The material animation of a model has one stretch of 200 frames for each value of the record's `recordWord`.

/// Puts the models at the start of their stretch, unless that is the first.
void ScaleElementParams(ObjectElement& object);
/// Advances the one counter that all objects share, and puts the models at that frame of their stretch.
void UpdateObjectParams(ObjectElement& object);

/// Appends a sphere at the origin, static if `mass` is 0. `enabled` shows its model.
SimplexElement& AddSensorSphere(ObjectElement& object, MeshElement* mesh, float radius, float mass, bool enabled);

/// Holds the sensor at the member's offset from `body`, turned by its heading alone, and tells whether it touches
/// untagged scenery or something climbable other than the object `own`.
bool TestSensorOverlap(ObjectKey own, PhysObject* sensor, const JOR_ZYN_REALOBJECT& member, const ZynBody& body);
