#include "physics/game/object_operations.h"

#include <algorithm>

#include "core/util/debug.h"
#include "core/util/geometry.h"
#include "game/tags/net_tag_mng.h"
#include "physics/engine/contacts/contact_result.h"
#include "physics/game/members.h"
#include "physics/game/object_records.h"
#include "renderer/objects/model_instance.h"

namespace {

constexpr int kFramesPerLook = 200;

bool ReadsNextPose() {
    return gPoseCopyMode & kCopyModeNextPose;
}

void SetMaterialTimes(const ObjectElement& object, int frameOfLook) {
    const float time = static_cast<float>(frameOfLook) + static_cast<float>(object.record->recordWord) * kFramesPerLook;
    for (const SimplexElement* member : object.Simplexes()) {
        if (AgModel* const model = member->GetModel()) std::ranges::fill(model->materialTimes, time);
    }
}

bool CountsAsStep(const PhysObject* touched, ObjectKey own) {
    if (!touched) return false;
    if (!touched->record) return true;

    const ObjectKey key = touched->record->owner;
    const CNetTag* const tag = key != own ? FindNetTag(key) : nullptr;
    return tag && tag->record.climbable;
}

}  // namespace

const Vec3& GetBodyPositionByMode(const ZynBody& body) {
    return (ReadsNextPose() ? body.NextPose() : body.Pose()).position;
}

const Mat3& GetBodyRotationByMode(const ZynBody& body) {
    return (ReadsNextPose() ? body.NextPose() : body.Pose()).rotation;
}

void SetBodyPositionByMode(ZynBody& body, const Vec3& position) {
    if (gPoseCopyMode & kCopyModeNextPose) body.SetNextPosition(position);
    if (gPoseCopyMode & kCopyModePose) body.SetPosition(position);
}

void SetBodyRotationByMode(ZynBody& body, const Mat3& rotation) {
    if (gPoseCopyMode & kCopyModeNextPose) body.SetNextRotation(rotation);
    if (gPoseCopyMode & kCopyModePose) body.SetRotation(rotation);
}

const Vec3& GetPositionByMode(const DynamicParams& params) {
    return ReadsNextPose() ? params.posB : params.posA;
}

const Mat3& GetRotationByMode(const DynamicParams& params) {
    return ReadsNextPose() ? params.rotB : params.rotA;
}

ZynBody* GetFirstBody(const ObjectElement& object) {
    const auto found = std::ranges::find_if(object.Simplexes(), &SimplexElement::GetBody);
    return found == object.Simplexes().end() ? nullptr : (*found)->GetBody();
}

void SetObjectRotationByMode(ObjectElement& object, const Mat3& rotation) {
    ForEachBody(object, [&](ZynBody& body) { SetBodyRotationByMode(body, rotation); });
}

void MoveObjectTo(ObjectElement& object, const ZynBody& reference, const Vec3& target) {
    const Vec3 shift = target - GetBodyPositionByMode(reference);
    ForEachBody(object, [&](ZynBody& body) { SetBodyPositionByMode(body, GetBodyPositionByMode(body) + shift); });
}

void SetObjectMass(ObjectElement& object, float mass) {
    ForEachPhysObject(object, [&](PhysObject& member) { member.SetMass(mass); });
}

float GetObjectTotalMass(const ObjectElement& object) {
    float total = 0.0f;
    ForEachBody(object, [&](const ZynBody& body) { total += body.Mass(); });
    return total;
}

float GetObjectMaxSpeed(const ObjectElement& object) {
    float fastest = 0.0f;
    ForEachBody(object, [&](const ZynBody& body) { fastest = std::max(fastest, Length(body.LinearVel())); });
    return fastest;
}

float GetObjectScale(const ObjectElement* object) {
    if (object && !object->Simplexes().empty()) return object->Simplexes().front()->GetScale().x;
    FatalStop("スケール取得失敗");
    return 1.0f;
}

void ScaleMember(SimplexElement& member, float factor) {
    member.SetScale(Vec3{factor, factor, factor});
    member.SetPositionPhys(member.GetPositionPhys() * factor);
}

void ScaleObjectMembers(ObjectElement& object, float factor) {
    if (!(factor > 0.0f)) return;
    for (SimplexElement* member : object.Simplexes()) ScaleMember(*member, factor);
}

void SetObjectConstraintLimits(ObjectElement& object, float low, float high) {
    for (ConstraintElement* constraint : object.Constraints()) {
        for (int axis = 0; axis < ConstraintElement::kMaxAxes; ++axis) {
            constraint->SetLowStop(axis, low);
            constraint->SetHighStop(axis, high);
        }
    }
}

void RestoreObjectConstraintLimits(ObjectElement& object) {
    ForEachJoint(object, [](ConstraintElement& constraint, const ZynJoint& joint) {
        if (!joint.limitsRecord) return;
        for (int axis = 0; axis < ConstraintElement::kMaxAxes; ++axis) {
            constraint.SetLowStop(axis, joint.limitsRecord->axes[axis].low);
            constraint.SetHighStop(axis, joint.limitsRecord->axes[axis].high);
        }
    });
}

void ScaleElementParams(ObjectElement& object) {
    if (object.record && object.record->recordWord != 0) SetMaterialTimes(object, 0);
}

void UpdateObjectParams(ObjectElement& object) {
    static int counter = 0;
    counter = counter < kFramesPerLook ? counter + 1 : 0;
    if (object.record) SetMaterialTimes(object, counter);
}

SimplexElement& AddSensorSphere(ObjectElement& object, MeshElement* mesh, float radius, float mass, bool enabled) {
    SimplexElement& sensor = object.AddSphereSimplex(mesh, radius, mass);
    sensor.SetEnabled(enabled);
    return sensor;
}

bool TestSensorOverlap(ObjectKey own, PhysObject* sensor, const JOR_ZYN_REALOBJECT& member, const ZynBody& body) {
    if (!sensor) {
        FatalStop("pSensorRObj が無かった。バグ");
        return false;
    }
    Mat3 heading;
    MatrixTranspose3(Mat4::RotationY(MatrixYawAngle(GetBodyRotationByMode(body))), heading);
    sensor->SetPosition(GetBodyPositionByMode(body) + heading * member.sensorOffset);
    sensor->SetRotation(heading);

    sensor->AddGeomsToSpace();
    const bool atStep = std::ranges::any_of(sensor->CollectContacts(), [&](const ContactResult& contact) {
        return CountsAsStep(contact.owner1, own) || CountsAsStep(contact.owner2, own);
    });
    sensor->RemoveGeomsFromSpace();
    return atStep;
}
