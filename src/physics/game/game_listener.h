#pragma once

#include <cstdint>
#include <optional>

#include "core/util/math.h"
#include "game/messages/object_key.h"
#include "physics/engine/contacts/collision_listener.h"

class ObjectElement;
class SimplexElement;
class ZynEnvironment;

/// The size of an impact as it would be at the normal 33 steps a second.
float ImpactAtNormalRate(const Vec3& impact, const ZynEnvironment& world);

/// The point of a contact at which the two sides meet or part fastest.
struct StrongestContact {
    Vec3 position;
    Vec3 normal;  ///< From side 2 towards side 1.

    // Along the normal.
    float speed1 = 0.0f;
    float speed2 = 0.0f;
    float relativeSpeed = 0.0f;  ///< speed1 - speed2
};

std::optional<StrongestContact> FindStrongestContact(const ContactResult& result);

/// Turns the contacts of one member into its tag's hits, catch contacts and ground contact, and into effects.
class ZynMyListenerCollision final : public ZynListenerCollision {
public:
    /// `collisionKinds` has the `TableBit` of every table that names the member.
    ZynMyListenerCollision(ObjectKey owner, std::int32_t elementKey, std::uint32_t collisionKinds)
        : owner_(owner), elementKey_(elementKey), collisionKinds_(collisionKinds) {}

    void OnContactBegin(const ContactResult& result) override { OnContact(result); }
    void OnContactEnd(const ContactResult& result) override { OnContact(result); }
    void OnContactPersist(const ContactResult& result) override { OnContact(result); }

    void OnContact(const ContactResult& result) const;

private:
    ObjectKey owner_;
    std::int32_t elementKey_;
    std::uint32_t collisionKinds_;
};

/// Gives the rows of the model kind that have no element key yet that of the member, if they name it.
void AssignRowElementKeys(const SimplexElement& member, std::int32_t modelKind);
/// The `TableBit` of every table that names the member.
std::uint32_t MemberTableKinds(const SimplexElement& member, std::int32_t modelKind);

/// Gives a listener to every member that the model kind's tables name and that has none yet.
void BindCollisionCallbacks(ObjectElement& object, std::int32_t modelKind, ObjectKey key);
/// For an object without a model kind whose hits matter: every member without a listener becomes hittable.
void BindHitCallbacks(ObjectElement& object, ObjectKey key);
/// Deletes the listeners of the members.
void ReleaseElementObjects(ObjectElement& object);
