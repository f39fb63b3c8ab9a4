#include "physics/game/object_records.h"

#include <unordered_map>
#include <utility>

#include "core/util/debug.h"
#include "physics/game/members.h"
#include "physics/game/object_operations.h"
#include "physics/scene/elements/element_container.h"
#include "physics/scene/elements/element_lists.h"

namespace {

/// The latest member number of each object. For looking up only: its order differs between players.
std::unordered_map<const ObjectElement*, std::int32_t> latestNumbers;

template <class Record>
void Free(Record*& record) {
    delete std::exchange(record, nullptr);
}

}  // namespace

void ResetElementNumbering(const ObjectElement& object) {
    latestNumbers.erase(&object);
}

std::int32_t NextElementNumber(const ObjectElement& object) {
    return ++latestNumbers[&object];
}

void CreateObjectRecord(ObjectElement& object, ObjectKey key, std::int32_t life, std::int32_t modelKind) {
    Free(object.record);
    object.record = new ObjectRecord{
        .key = key, .modelKind = modelKind, .binding = {}, .totalMass = GetObjectTotalMass(object), .life = life};
}

void AttachElementRecords(ObjectElement& object, ObjectKey key) {
    ForEachPhysObject(object, [&](PhysObject& member) { CreateRealObjectData(member, key, 0); });
}

void CreateElementBodies(ObjectElement& object) {
    ForEachBody(object, [](ZynBody& body) {
        if (!body.elementData) body.elementData = new ElementBodyData;
    });
}

void SaveObjectConstraintLimits(ObjectElement& object) {
    const std::int32_t number = NextElementNumber(object);
    for (ConstraintElement* constraint : object.Constraints()) StoreConstraintLimits(*constraint, number);
}

void StoreBodyMasses(ObjectElement& object) {
    ForEachBody(object, [](ZynBody& body) {
        if (body.elementData) body.elementData->initialMass = body.Mass();
    });
}

void NumberObjectMembers(ObjectElement& object) {
    for (int i = 0; i < object.GetMemberCount(); ++i) {
        const std::int32_t number = NextElementNumber(object);
        const SimplexElement* const simplex = object.GetMember(i)->As<SimplexElement>();
        if (!simplex || !simplex->GetPhysObject()) continue;

        JOR_ZYN_REALOBJECT* const record = simplex->GetPhysObject()->record;
        if (!record) return FatalStop("pData 取得バグ");
        record->elementKey = number;
    }
}

void CreateRealObjectData(PhysObject& member, ObjectKey owner, std::int32_t elementKey) {
    if (member.record) return FatalStop("既に JOR_ZYN_REALOBJECT が存在している、重複作成");
    member.record = new JOR_ZYN_REALOBJECT{.elementKey = elementKey, .owner = owner, .sensorOffset = {}};
}

JOR_ZYN_REALOBJECT* GetElementRecord(const PhysObject* member) {
    return member ? member->record : nullptr;
}

std::int32_t GetElementRecordKey(const PhysObject* member) {
    if (const JOR_ZYN_REALOBJECT* const record = GetElementRecord(member)) return record->elementKey;
    FatalStop("pData 取得バグ");
    return 0;
}

void SetElementRecordVector(PhysObject* member, const Vec3& sensorOffset) {
    JOR_ZYN_REALOBJECT* const record = GetElementRecord(member);
    if (!record) return FatalStop("pOyaObj 取得失敗");
    record->sensorOffset = sensorOffset;
}

ObjectRecord* GetObjectRecord(const ObjectElement* object) {
    return object ? object->record : nullptr;
}

void SetObjectRecordFlag(ObjectElement& object, bool held) {
    if (object.record) object.record->held = held;
}

void StoreConstraintLimits(ConstraintElement& constraint, std::int32_t number) {
    ZynJoint* const joint = constraint.GetJoint();
    if (!joint) return;

    if (!joint->limitsRecord) joint->limitsRecord = new ConstraintLimitsRecord;
    joint->limitsRecord->number = number;
    for (int axis = 0; axis < ConstraintElement::kMaxAxes; ++axis) {
        joint->limitsRecord->axes[axis] = {constraint.GetLowStop(axis).value_or(0.0f),
                                           constraint.GetHighStop(axis).value_or(0.0f)};
    }
}

PhysObject* FindElementRecord(const ObjectElement& object, std::int32_t elementKey) {
    if (elementKey == 0) return nullptr;
    for (const SimplexElement* member : object.Simplexes()) {
        const JOR_ZYN_REALOBJECT* const record = GetElementRecord(member->GetPhysObject());
        if (record && record->elementKey == elementKey) return member->GetPhysObject();
    }
    return nullptr;
}

ZynJoint* FindAttachedRecord(const ObjectElement& object, std::int32_t number) {
    if (number == 0) {
        FatalStop("iElementIdがゼロ？");
        return nullptr;
    }
    for (const ConstraintElement* member : object.Constraints()) {
        ZynJoint* const joint = member->GetJoint();
        if (joint && joint->limitsRecord && joint->limitsRecord->number == number) return joint;
    }
    return nullptr;
}

PhysObject* FindSimplexMemberByName(const ObjectElement& object, std::string_view prefix) {
    for (const SimplexElement* member : object.Simplexes()) {
        if (member->GetName().starts_with(prefix)) return member->GetPhysObject();
    }
    return nullptr;
}

void FreeElementBodyData(ObjectElement& object) {
    ForEachBody(object, [](ZynBody& body) { Free(body.elementData); });
}

void FreeAttachRecords(ObjectElement& object) {
    ForEachJoint(object, [](ConstraintElement&, ZynJoint& joint) { Free(joint.limitsRecord); });
}

void FreeElementRecords(ObjectElement& object) {
    ForEachPhysObject(object, [](PhysObject& member) { Free(member.record); });
}

void FreeObjectRecord(ObjectElement& object) {
    Free(object.record);
    ResetElementNumbering(object);
}

void ReleaseAllObjects(ElementContainer& container) {
    ForEachLastFirst(container.Objects(), [](ObjectElement& object) {
        while (!object.BindingLists().empty()) object.RemoveBindingList(*object.BindingLists().back());
    });
}
