#include "core/app/catch_upkeep.h"

#include <optional>

#include "core/util/debug.h"
#include "core/util/reversed.h"
#include "physics/engine/bodies/zyn_body.h"
#include "physics/engine/joints/zyn_joint.h"
#include "physics/game/catching.h"
#include "physics/game/data_mng.h"
#include "physics/game/object_operations.h"
#include "physics/game/object_records.h"
#include "physics/scene/elements/element_container.h"

namespace {

/// Where, in the hand's frame, the record wants the held body; nothing when that hand is to be empty.
std::optional<Vec3> WantedGrip(const BindingRecord& binding, std::size_t hand, std::int32_t elementKey) {
    if (binding.target.id == 0 || !(binding.hands >> hand & 1)) return std::nullopt;
    for (const std::size_t slot : {1, 0}) {
        if (binding.elementKeys[slot] == static_cast<std::uint32_t>(elementKey)) return binding.points[slot];
    }
    return std::nullopt;
}

ZynBody* HeldBody(const ZynJoint& joint, const ZynBody& hand) {
    const bool joinsHand = (joint.GetBody(0) == &hand) != (joint.GetBody(1) == &hand);
    return joinsHand ? joint.OtherBody(hand) : nullptr;
}

void UpdateHand(const ElementContainer& container, ObjectElement& character, std::size_t index, const DataRow& row) {
    const PhysObject* member = FindElementRecord(character, row.elementKey);
    ZynBody* hand = member ? member->Body() : nullptr;
    ZynJoint* joint = hand ? FindAttachedRecord(character, row.constraintKey) : nullptr;
    if (!joint) return;

    const BindingRecord& binding = character.record->binding;
    const std::optional<Vec3> grip = WantedGrip(binding, index, row.elementKey);
    const ObjectElement* target = grip ? FindObjectByKey(container, binding.target) : nullptr;
    ZynBody* wanted = target ? GetFirstBody(*target) : nullptr;
    ZynBody* held = HeldBody(*joint, *hand);
    if (held == wanted || (grip && !wanted)) return;

    if (held) ReleaseCatch(character, joint, held->Owner());
    if (!wanted) return;
    SetBodyPositionByMode(*wanted, GetBodyRotationByMode(*hand) * *grip + GetBodyPositionByMode(*hand));
    AttachCatchJoint(*hand, *joint, *wanted);
}

}  // namespace

ObjectElement* FindObjectByKey(const ElementContainer& container, ObjectKey key) {
    for (const auto& object : container.Objects()) {
        if (object->record && object->record->key == key) return object.get();
    }
    return nullptr;
}

void UpdateCatches(const ElementContainer& container, std::span<const SensorEntry> characters) {
    const auto objects = Reversed(container.Objects());
    for (const auto& object : objects) ScaleElementParams(*object);
    for (const auto& object : objects) {
        UpdateObjectParams(*object);
        SetObjectRecordFlag(*object, false);
    }

    for (const SensorEntry& character : Reversed(characters)) {
        const std::span<const DataRow> hands =
            GetDataMng().Rows(character.object->record->modelKind, TableKind::Attachers);
        if (hands.size() > CATCH_STATUS_MAX) return FatalStop("CATCH_STATUS_MAX の拡張が必要です。 %zu", hands.size());
        for (std::size_t hand = 0; const DataRow& row : hands) {
            UpdateHand(container, *character.object, hand++, row);
        }
    }
}
