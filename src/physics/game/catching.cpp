#include "physics/game/catching.h"

#include <algorithm>

#include "core/util/debug.h"
#include "physics/engine/joints/hinge_joint.h"
#include "physics/game/data_mng.h"
#include "physics/game/members.h"
#include "physics/game/object_operations.h"
#include "physics/game/object_records.h"
#include "physics/scene/elements/element_container.h"
#include "physics/scene/loading/element_builders.h"

namespace {

constexpr std::size_t kMaxConstraintNameLength = 255;

/// What hangs on a hinge ignores the camera's probe.
constexpr std::uint32_t kHungIgnoreBits = 1;

std::span<DataRow> Attachers(std::int32_t modelKind) {
    return GetDataMng().Rows(modelKind, TableKind::Attachers);
}

/// The body of `object` that the joint is attached to, if any.
ZynBody* BodyHeldOf(const ZynJoint& joint, const ObjectElement& object) {
    for (const int end : {0, 1}) {
        const SimplexElement* const simplex = SimplexElement::Of(joint.GetBody(end));
        if (simplex && simplex->GetOwner() == &object) return joint.GetBody(end);
    }
    return nullptr;
}

}  // namespace

bool CheckAttacherCount(std::int32_t modelKind) {
    if (Attachers(modelKind).size() <= CATCH_STATUS_MAX) return true;
    FatalStop("CATCH_STATUS_MAX の拡張が必要です。");
    return false;
}

void BuildAttachConstraints(ElementContainer& container, ObjectElement& object, std::int32_t modelKind) {
    for (DataRow& row : Attachers(modelKind)) {
        AddAttachConstraint(container, object, row.constraintName, row.elementKey);
        row.constraintKey = row.elementKey;
    }
}

void AddAttachConstraint(ElementContainer& container, ObjectElement& object, std::string_view name,
                         std::int32_t elementKey) {
    if (elementKey == 0) return FatalStop("iElementIdがゼロ？");

    zframe::ElementBuildParameters_Constraint parameters;
    parameters.name = "*" + std::string(name) + "<constraint>*";
    parameters.type = JointType::Fixed;
    if (parameters.name.size() > kMaxConstraintNameLength) return FatalStop("constraint 文字列長すぎ");

    ConstraintElement& constraint = BuildConstraintFromRecord(parameters, container);
    object.AttachMember(constraint);
    StoreConstraintLimits(constraint, elementKey);
}

int FindAttacherIndex(std::int32_t modelKind, std::int32_t elementKey) {
    if (!CheckAttacherCount(modelKind)) return 0;

    const std::span<DataRow> rows = Attachers(modelKind);
    const auto found = std::ranges::find(rows, elementKey, &DataRow::elementKey);
    if (found != rows.end()) return static_cast<int>(found - rows.begin());
    FatalStop("見つからなかったバグ iElementId=%d", elementKey);
    return 0;
}

const BindingRecord* MatchIdPair(const DynamicParams& params, ObjectKey key) {
    return params.binding.target == key ? &params.binding : nullptr;
}

Vec3 ComputeCatchCenter(const ObjectElement& object, bool single) {
    if (!object.record) return {};
    std::span<const DataRow> rows = Attachers(object.record->modelKind);
    if (single && !rows.empty()) rows = rows.first(1);
    if (rows.empty() || rows.size() > CATCH_STATUS_MAX) return {};

    Vec3 sum;
    for (const DataRow& row : rows) {
        if (const PhysObject* const hand = FindElementRecord(object, row.elementKey)) sum += hand->GetPosition();
    }
    return sum / static_cast<float>(rows.size());
}

void AttachCatchJoint(ZynBody& hand, ZynJoint& joint, ZynBody& caught) {
    if (joint.GetType() == JointType::Fixed) {
        auto& fixed = static_cast<FixedJoint&>(joint);
        fixed.Attach(&hand, &caught);
        // The caught body has just been placed against the pose that the game reads, so that is the one to hold.
        if (gPoseCopyMode & kCopyModeNextPose) {
            fixed.SetFixedFromNextPose();
        } else {
            fixed.SetFixed();
        }
    } else if (joint.GetType() == JointType::Hinge) {
        auto& hinge = static_cast<HingeJoint&>(joint);
        hinge.Attach(&hand, &caught);
        if (caught.Owner()) caught.Owner()->SetGeomIgnoreBits(kHungIgnoreBits);
        hinge.SetAxis({0.0f, 1.0f, 0.0f});
        hinge.SetAnchor(GetBodyPositionByMode(hand));
    }
}

void ReleaseCatch(ObjectElement& holder, ZynJoint* joint, PhysObject* caught) {
    if (holder.record) holder.record->binding = {};
    if (joint) joint->DetachAll();
    if (caught) caught->SetGeomIgnoreBits(0);
}

void ReleaseCatchesOf(const ElementContainer& container, const ObjectElement& object) {
    for (const auto& holder : container.Objects()) {
        if (holder.get() == &object || !holder->record) continue;
        if (!CheckAttacherCount(holder->record->modelKind)) return;

        for (const DataRow& row : Attachers(holder->record->modelKind)) {
            ZynJoint* const joint = FindAttachedRecord(*holder, row.constraintKey);
            const ZynBody* const held = joint ? BodyHeldOf(*joint, object) : nullptr;
            if (held) ReleaseCatch(*holder, joint, held->Owner());
        }
    }
}
