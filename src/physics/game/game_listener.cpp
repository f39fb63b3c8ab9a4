#include "physics/game/game_listener.h"

#include <algorithm>
#include <cmath>

#include "core/util/debug.h"
#include "game/tags/net_tag_mng.h"
#include "physics/engine/contacts/contact_result.h"
#include "physics/engine/zyn_environment.h"
#include "physics/game/catching.h"
#include "physics/game/contact_effects.h"
#include "physics/game/data_mng.h"
#include "physics/game/members.h"
#include "physics/game/object_operations.h"
#include "physics/game/object_records.h"

namespace {

constexpr std::uint32_t kStands = TableBit(TableKind::Feet) | TableBit(TableKind::Controller);
constexpr std::uint32_t kFeelsObjects = TableBit(TableKind::Controller) | TableBit(TableKind::Hittable);
constexpr std::uint32_t kNoCollisionKinds = TableBit(TableKind::MainBody) | TableBit(TableKind::Actuators);

/// One contact, as the member that listens sees it.
struct Touch {
    CNetTag& ownTag;
    const JOR_ZYN_REALOBJECT& ownRecord;
    const ZynBody& ownBody;
    std::int32_t elementKey;
    std::uint32_t collisionKinds;

    ObjectKey otherKey;
    CNetTag* otherTag;         ///< Null once it has left the registry.
    const ZynBody* otherBody;  ///< Null for static scenery.

    Vec3 position;
    Vec3 normal;  ///< Towards the own member.
    float relativeSpeed;

    bool Is(std::uint32_t kinds) const { return (collisionKinds & kinds) != 0; }
    Vec3 OtherVelocity() const { return otherBody ? otherBody->LinearVel() : Vec3{}; }
};

bool Is(eIdKey kind, ObjectKey key) {
    return key.kind == kind && key.id != 0;
}

Vec3 VelocityAt(const PhysObject* object, const Vec3& point) {
    return object && object->Body() ? object->Body()->GetPointVel(point) : Vec3{};
}

/// The mass with which a limb strikes. The heavier of the two counts for little more than the lighter, so that a blow
/// hurts by its speed.
float StrikingMass(float own, float other) {
    const float slack = 2.0f * (own + other);
    return other < own && other != 0.0f ? (slack + own) * other / (slack + other) : own;
}

void NoteHitByCatchable(const Touch& touch) {
    NET_TAG& own = touch.ownTag.record;
    if (!touch.Is(kFeelsObjects) || !Is(ID_KEY_OBSTACLE, touch.otherKey)) return;
    if (!touch.otherTag || !touch.otherTag->record.catchable || MatchIdPair(own.currentParams, touch.otherKey)) return;

    if (!FindHitInfo(own, touch.otherKey)) {
        ShowHardHit(touch.ownTag, touch.position,
                    ImpactAtNormalRate(touch.OtherVelocity(), touch.ownBody.Owner()->Environment()));
    }
    AddHitInfo(own, touch.otherKey, touch.OtherVelocity(), /*flag=*/true);
}

void RecordCatchContact(CatchContacts& slots, const CatchContact& contact) {
    const auto slot = std::ranges::find_if(slots, [&](const CatchContact& candidate) {
        return candidate.other.id == 0 || candidate.elementKey == contact.elementKey;
    });
    if (slot != slots.end()) *slot = contact;
}

void NoteCatchContact(const Touch& touch) {
    if (!touch.Is(TableBit(TableKind::Attachers)) || !touch.otherTag) return;

    CatchContact contact{.other = touch.otherKey, .point = {}, .elementKey = touch.elementKey};
    if (touch.otherBody) {
        // Whichever member was touched, the catch joint takes the first. Its place is kept in the hand's frame, the
        // one in which the catch upkeep puts the held body back: kept in the touched body's frame instead, it would
        // send the body up to a unit and a half from where it was caught, and further for a large object.
        const ZynBody& caught = *GetFirstBody(*SimplexElement::Of(touch.otherBody)->GetOwner());
        const PhysTransform hand{GetBodyRotationByMode(touch.ownBody), GetBodyPositionByMode(touch.ownBody)};
        contact.mass = touch.otherBody->Mass();
        contact.point = hand.FromWorld(GetBodyPositionByMode(caught));
    }
    RecordCatchContact(touch.ownTag.record.catchContacts, contact);

    contact.other = touch.ownTag.Key();
    RecordCatchContact(touch.otherTag->record.holdContacts, contact);
}

/// An obstacle also feels scenery and characters. Those hits are not harmful.
void NoteObstacleBump(const Touch& touch) {
    constexpr float kSceneryImpactShare = 0.15f;

    NET_TAG& own = touch.ownTag.record;
    if (!Is(ID_KEY_OBSTACLE, own.key) || !touch.Is(TableBit(TableKind::Hittable)) || !touch.otherTag) return;
    if (!touch.otherBody) {
        AddHitInfo(own, touch.otherKey, touch.normal * touch.relativeSpeed * kSceneryImpactShare, /*flag=*/false);
    } else if (Is(ID_KEY_DOLL, touch.otherKey)) {
        AddHitInfo(own, touch.otherKey, touch.OtherVelocity(), /*flag=*/false);
    }
}

void NoteFooting(const Touch& touch) {
    NET_TAG& own = touch.ownTag.record;
    if (!Is(ID_KEY_DOLL, own.key)) return;
    if (touch.Is(kStands)) own.onGround = true;
    if (!own.onGround) return;

    // A member that touches two things is listed twice.
    if (own.contactIds.size() < NET_TAG::kMaxGroundContacts) own.contactIds.push_back(touch.elementKey);
    own.contactVector = touch.OtherVelocity();
}

void RaiseDust(const Touch& touch) {
    constexpr float kLeastUpwardPart = 0.5f;
    constexpr float kLeastSpeed = 0.5f;

    const float speed = std::abs(touch.relativeSpeed);
    if (touch.otherBody || !(-touch.normal.y > kLeastUpwardPart) || !(speed > kLeastSpeed)) return;
    ShowLanding(touch.ownTag, touch.Is(TableBit(TableKind::Feet)), touch.position, speed);
}

void DealBlow(const Touch& touch) {
    const ObjectKey ownKey = touch.ownTag.Key();
    if (ownKey.kind != ID_KEY_DOLL || !touch.ownRecord.striking || !touch.Is(TableBit(TableKind::Points))) return;
    if (!touch.otherBody || !touch.otherTag || !Is(ID_KEY_DOLL, touch.otherKey)) return;

    // No flash while the striker still bears a hit from the one it strikes.
    if (!FindHitInfo(touch.ownTag.record, touch.otherKey)) ShowBlow(touch.position);
    NET_TAG& victim = touch.otherTag->record;
    const Vec3 impulse = touch.ownBody.LinearVel() * StrikingMass(touch.ownBody.Mass(), touch.otherBody->Mass());
    AddHitInfo(victim, ownKey, impulse, /*flag=*/true);
}

void GiveListener(PhysObject& member, ObjectKey owner, std::int32_t elementKey, std::uint32_t collisionKinds) {
    if (!member.listener) member.listener = new ZynMyListenerCollision(owner, elementKey, collisionKinds);
}

/// Calls `visit` with every row that names the member, and with its table.
void ForEachRowNaming(const SimplexElement& member, std::int32_t modelKind, const auto& visit) {
    if (!member.GetPhysObject()) return;
    for (int i = 0; i < kTableKindCount; ++i) {
        for (DataRow& row : GetDataMng().Rows(modelKind, TableKind{i})) {
            if (row.Names(member.GetName())) visit(row, TableKind{i});
        }
    }
}

}  // namespace

float ImpactAtNormalRate(const Vec3& impact, const ZynEnvironment& world) {
    constexpr float kNormalStepsPerSecond = 33.0f;
    return Length(impact) * (world.InvTimeStep() / kNormalStepsPerSecond);
}

std::optional<StrongestContact> FindStrongestContact(const ContactResult& result) {
    std::optional<StrongestContact> strongest;
    for (const ContactRecord& point : result.contacts) {
        const Vec3 velocity1 = VelocityAt(result.owner1, point.position);
        const Vec3 velocity2 = VelocityAt(result.owner2, point.position);
        const float relativeSpeed = Dot(velocity1 - velocity2, point.normal);
        if (strongest && !(std::abs(relativeSpeed) > std::abs(strongest->relativeSpeed))) continue;
        strongest = {point.position, point.normal, Dot(velocity1, point.normal), Dot(velocity2, point.normal),
                     relativeSpeed};
    }
    return strongest;
}

void ZynMyListenerCollision::OnContact(const ContactResult& result) const {
    const NetTagMng* const tags = FindNetTagMng();
    if (!tags) return FatalStop("まだ無理な参照");
    CNetTag* const ownTag = tags->FindByKey(owner_);
    if (!ownTag) return;
    const std::optional<StrongestContact> contact = FindStrongestContact(result);
    if (!contact) return;

    const JOR_ZYN_REALOBJECT* const record1 = GetElementRecord(result.owner1);
    const JOR_ZYN_REALOBJECT* const record2 = GetElementRecord(result.owner2);
    if (!record1 && !record2) {
        return FatalStop("JOR_ZYN_REALOBJECT が無いのに衝突はバグ\n(原因はDorllかObstacleの構築手順ミス)");
    }
    if (!record1 || !record2 || record1->owner == record2->owner) return;

    if (static_cast<std::size_t>(elementKey_) < NET_TAG::kMaxElementKeys) {
        ownTag->record.contactBits.set(elementKey_);
    } else {
        FatalStop("m_iElementId が範囲を超えている");
    }

    const bool ownIsFirst = record1->owner == owner_;
    const PhysObject& own = *(ownIsFirst ? result.owner1 : result.owner2);
    const PhysObject& other = *(ownIsFirst ? result.owner2 : result.owner1);
    if (!own.HasBody()) return;

    const float sign = ownIsFirst ? 1.0f : -1.0f;
    const Touch touch{.ownTag = *ownTag,
                      .ownRecord = *own.record,
                      .ownBody = *own.Body(),
                      .elementKey = elementKey_,
                      .collisionKinds = collisionKinds_,
                      .otherKey = other.record->owner,
                      .otherTag = tags->FindByKey(other.record->owner),
                      .otherBody = other.Body(),
                      .position = contact->position,
                      .normal = contact->normal * sign,
                      .relativeSpeed = contact->relativeSpeed * sign};
    NoteHitByCatchable(touch);
    NoteCatchContact(touch);
    NoteObstacleBump(touch);
    NoteFooting(touch);
    RaiseDust(touch);
    DealBlow(touch);
}

void AssignRowElementKeys(const SimplexElement& member, std::int32_t modelKind) {
    ForEachRowNaming(member, modelKind, [&](DataRow& row, TableKind) {
        if (row.elementKey == 0) row.elementKey = GetElementRecordKey(member.GetPhysObject());
    });
}

std::uint32_t MemberTableKinds(const SimplexElement& member, std::int32_t modelKind) {
    std::uint32_t kinds = 0;
    ForEachRowNaming(member, modelKind, [&](const DataRow&, TableKind kind) { kinds |= TableBit(kind); });
    return kinds;
}

void BindCollisionCallbacks(ObjectElement& object, std::int32_t modelKind, ObjectKey key) {
    for (const SimplexElement* member : object.Simplexes()) {
        AssignRowElementKeys(*member, modelKind);
        if (const std::uint32_t kinds = MemberTableKinds(*member, modelKind) & ~kNoCollisionKinds) {
            GiveListener(*member->GetPhysObject(), key, GetElementRecordKey(member->GetPhysObject()), kinds);
        }
    }
}

void BindHitCallbacks(ObjectElement& object, ObjectKey key) {
    constexpr std::int32_t kSharedElementKey = 1;
    ForEachPhysObject(object, [&](PhysObject& member) {
        GiveListener(member, key, kSharedElementKey, TableBit(TableKind::Hittable));
    });
}

void ReleaseElementObjects(ObjectElement& object) {
    ForEachPhysObject(object, [](PhysObject& member) { delete std::exchange(member.listener, nullptr); });
}
