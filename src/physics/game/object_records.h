#pragma once

// The records that tie a scene object, its members, their bodies and their joints to the game. They hang in the
// pointers that the engine keeps for the purpose, and last until the `Free` functions below. Main thread only.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/messages/dynamic_params.h"

class ConstraintElement;
class ElementContainer;
class ObjectElement;
class PhysObject;
class ZynJoint;

/// On the physics object of each simplex member.
struct JOR_ZYN_REALOBJECT {
    std::int32_t elementKey = 0;  ///< The member's number within its object.
    ObjectKey owner;
    Vec3 sensorOffset;
    bool striking = false;  ///< Inside its motion's window: touching a character hurts it.
};

/// On the object.
struct ObjectRecord {
    static constexpr float kDeleteNow = -1.0f;
    /// The `recordWord` of an object that fades as it breaks up, and so is drawn after the shadows.
    static constexpr std::int32_t kFadingLook = 1;

    ObjectKey key;
    float deleteTimer = 0.0f;  ///< 0 for never, seconds left, or `kDeleteNow`.
    std::int32_t modelKind = 0;
    BindingRecord binding;        ///< What it holds. The points are the held body's position in each hand's frame.
    float totalMass = 0.0f;       ///< At creation.
    std::int32_t recordWord = 0;  ///< Selects the stretch of the material animation that its models show.
    std::int32_t life = 0;
    bool held = false;

    bool IsMarkedForDeletion() const { return deleteTimer == kDeleteNow; }
};

/// On each member's body.
struct ElementBodyData {
    float initialMass = 0.0f;
};

/// On each member's joint: its stops as the model has them.
struct ConstraintLimitsRecord {
    struct Stops {
        float low = 0.0f;
        float high = 0.0f;
    };

    std::int32_t number = 0;
    std::array<Stops, 2> axes{};
};

// Setting an object up, in this order.

void ResetElementNumbering(const ObjectElement& object);
void CreateObjectRecord(ObjectElement& object, ObjectKey key, std::int32_t life, std::int32_t modelKind);
void AttachElementRecords(ObjectElement& object, ObjectKey key);
void CreateElementBodies(ObjectElement& object);
void SaveObjectConstraintLimits(ObjectElement& object);
void StoreBodyMasses(ObjectElement& object);
void NumberObjectMembers(ObjectElement& object);
// Then `BindCollisionCallbacks` (game_listener.h) and `BuildAttachConstraints` (catching.h).

// Single records

std::int32_t NextElementNumber(const ObjectElement& object);
/// A second record for one physics object stops the program.
void CreateRealObjectData(PhysObject& member, ObjectKey owner, std::int32_t elementKey);
/// Null for null.
JOR_ZYN_REALOBJECT* GetElementRecord(const PhysObject* member);
/// These two stop the program if there is no record.
std::int32_t GetElementRecordKey(const PhysObject* member);
void SetElementRecordVector(PhysObject* member, const Vec3& sensorOffset);

/// Null for null.
ObjectRecord* GetObjectRecord(const ObjectElement* object);
void SetObjectRecordFlag(ObjectElement& object, bool held);
void StoreConstraintLimits(ConstraintElement& constraint, std::int32_t number);

// Look-ups. Null if there is no such member.

PhysObject* FindElementRecord(const ObjectElement& object, std::int32_t elementKey);
/// The joint of that number, which must not be 0.
ZynJoint* FindAttachedRecord(const ObjectElement& object, std::int32_t number);
PhysObject* FindSimplexMemberByName(const ObjectElement& object, std::string_view prefix);

// Taking an object down. Each may be called for an object that has no such records.

void FreeElementBodyData(ObjectElement& object);
void FreeAttachRecords(ObjectElement& object);
void FreeElementRecords(ObjectElement& object);
void FreeObjectRecord(ObjectElement& object);

/// Deletes the behaviours of all objects, last first.
void ReleaseAllObjects(ElementContainer& container);
