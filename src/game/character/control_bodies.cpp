#include "game/character/control_bodies.h"

#include "core/util/debug.h"
#include "game/tags/net_tag_record.h"
#include "physics/engine/zyn_environment.h"
#include "physics/game/data_mng.h"
#include "physics/game/members.h"
#include "physics/game/object_operations.h"
#include "physics/game/object_records.h"
#include "physics/scene/motion/motion_driver.h"

namespace {

using namespace param_bit;

std::nullopt_t Missing(const char* complaint) {
    FatalStop("%s", complaint);
    return std::nullopt;
}

std::optional<ControlBodies> ResolveObstacle(ObjectElement& object) {
    for (const SimplexElement* member : object.Simplexes()) {
        if (!member->GetPhysObject()) continue;
        if (!member->GetBody()) break;
        return ControlBodies{.object = object, .main = *member->GetBody(), .driver = object.FindMotionDriver()};
    }
    return std::nullopt;
}

std::optional<ControlBodies> ResolveDoll(ObjectElement& object, const NET_TAG& tag) {
    MotionDriver* const driver = object.FindMotionDriver();
    if (!driver) return Missing("ドールのBindingOperatorが存在しないため、制御するSimplexが判別不能");
    SimplexElement* const motionElement = object.GetRootSimplex();
    if (!motionElement) return Missing("pMotionSimplexが存在しない");

    const SimplexElement* const link = driver->GetLinkSimplex();
    const bool byLink = link && link->GetBody() && tag.motionDriven;
    ZynBody* const main = byLink ? link->GetBody() : FindMainBody(object, tag.modelKind);
    if (!main) return Missing("pMainSimplex 取得失敗");

    if (link) driver->SetHold(byLink);
    return ControlBodies{object, *main, driver, motionElement, /*perMember=*/!byLink};
}

/// An object that is steered through its link body is moved by that alone.
bool MovesByMainAlone(const ControlBodies& bodies) {
    return bodies.driver && !bodies.perMember;
}

void ForEachAffected(const ControlBodies& bodies, const auto& visit) {
    if (MovesByMainAlone(bodies)) return visit(bodies.main);
    ForEachBody(bodies.object, visit);
}

/// `chosen` on the axes that the three bits from `xBit` on select, and `other` on the rest.
Vec3 OnSelectedAxes(const DynamicParams& params, std::uint32_t xBit, const Vec3& chosen, Vec3 other = {}) {
    for (int axis = 0; axis < 3; ++axis) {
        if (params.Has(xBit << axis)) other[axis] = chosen[axis];
    }
    return other;
}

void ApplyFrozen(const DynamicParams& params, const ControlBodies& bodies) {
    const bool frozen = params.Has(kFrozen) && params.frozen == 1;
    if (!bodies.perMember) {
        bodies.main.Owner()->SetFrozen(frozen);
    } else if (params.Has(kFrozen)) {
        ForEachPhysObject(bodies.object, [&](PhysObject& member) { member.SetFrozen(frozen); });
    }
}

void ApplySize(const DynamicParams& params, const ControlBodies& bodies) {
    ObjectElement& object = bodies.object;
    if (params.Has(kScale) && params.scale != GetObjectScale(&object)) ScaleObjectMembers(object, params.scale);
    if (params.Has(kMass) && params.mass != bodies.main.Mass()) SetObjectMass(object, params.mass);
}

void ApplyToRecord(const DynamicParams& params, ObjectRecord& record) {
    if (params.Has(kDeleteTimer) && params.deleteTimer != 0.0f) record.deleteTimer = params.deleteTimer;
    if (params.Has(kRecordWord) && params.recordWord != 0) record.recordWord = params.recordWord;
    if (params.Has(kBinding) && params.binding.target.id != 0) record.binding = params.binding;
    if (params.Has(kRelease) && params.release) record.binding = {};
    if (params.Has(kLife)) record.life = params.life;
}

/// Turns all the bodies as one piece about the main body, so that their joints stay closed.
void TurnAboutMain(const ControlBodies& bodies, const Mat3& rotation) {
    const Mat3 turn = rotation * Transposed(GetBodyRotationByMode(bodies.main));
    const Vec3 centre = GetBodyPositionByMode(bodies.main);
    ForEachBody(bodies.object, [&](ZynBody& body) {
        SetBodyPositionByMode(body, centre + turn * (GetBodyPositionByMode(body) - centre));
        SetBodyRotationByMode(body, turn * GetBodyRotationByMode(body));
    });
}

void ApplyPosition(const Vec3& position, const ControlBodies& bodies) {
    if (MovesByMainAlone(bodies)) return SetBodyPositionByMode(bodies.main, position);
    MoveObjectTo(bodies.object, bodies.main, position);
}

void ApplyRotation(const Mat3& rotation, const ControlBodies& bodies) {
    if (MovesByMainAlone(bodies)) return SetBodyRotationByMode(bodies.main, rotation);
    if (bodies.perMember) return TurnAboutMain(bodies, rotation);
    SetObjectRotationByMode(bodies.object, rotation);
}

void ApplyVelocities(const DynamicParams& params, const ControlBodies& bodies) {
    const Vec3 linear = OnSelectedAxes(params, kLinVelX, params.linVel - bodies.main.LinearVel());
    const Vec3 angular = OnSelectedAxes(params, kAngVelX, params.angVel);
    ForEachAffected(bodies, [&](ZynBody& body) {
        body.SetLinearVel(body.LinearVel() + linear);
        body.SetAngularVel(body.AngularVel() + angular);
    });
}

/// Every member gets the impulse worked out for the mass of the whole, so N equal bodies close N dt of the gap in
/// speed in one step. All the game's speeds are tuned to that.
void ApplyDrive(const DynamicParams& params, const ControlBodies& bodies) {
    const float dt = bodies.main.Owner()->Environment().TimeStep();
    const Vec3 gap = OnSelectedAxes(params, kDriveX, params.drive - bodies.main.LinearVel());
    const Vec3 impulse = gap * dt * GetObjectTotalMass(bodies.object);
    ForEachAffected(bodies, [&](ZynBody& body) {
        body.SetForce(bodies.perMember ? OnSelectedAxes(params, kDriveX, {}, body.GetForce()) : Vec3{});
        body.AddImpulse(impulse);
    });
}

void ApplyTorque(const DynamicParams& params, const ControlBodies& bodies) {
    const Vec3 torque = OnSelectedAxes(params, kTorqueX, params.torque);
    ForEachAffected(bodies, [&](ZynBody& body) { body.SetTorque(body.VectorFromWorld(torque)); });
}

}  // namespace

std::optional<ControlBodies> ResolveControlBodies(ObjectElement& object, const NET_TAG& tag) {
    return tag.key.kind == ID_KEY_DOLL ? ResolveDoll(object, tag) : ResolveObstacle(object);
}

ZynBody* FindMainBody(const ObjectElement& object, std::int32_t modelKind) {
    for (const DataRow& row : GetDataMng().Rows(modelKind, TableKind::MainBody)) {
        if (const PhysObject* const member = FindElementRecord(object, row.elementKey)) return member->Body();
    }
    return nullptr;
}

void ApplyToBodies(const DynamicParams& params, const ControlBodies& bodies) {
    ApplyFrozen(params, bodies);
    ApplySize(params, bodies);
    if (bodies.object.record) ApplyToRecord(params, *bodies.object.record);
    if (params.Has(kPosition)) ApplyPosition(GetPositionByMode(params), bodies);
    if (params.Has(kRotation)) ApplyRotation(GetRotationByMode(params), bodies);
    if (params.Has(kLinVel | kAngVel)) ApplyVelocities(params, bodies);
    if (params.Has(kDrive)) ApplyDrive(params, bodies);
    if (params.Has(kTorque)) ApplyTorque(params, bodies);
}

DynamicParams ReadFromBodies(const ControlBodies& bodies) {
    const ZynBody& main = bodies.main;
    DynamicParams params;
    params.fieldMask = kAll;
    params.frozen = main.Owner()->IsFrozen();
    params.posA = main.Pose().position;
    params.posB = main.NextPose().position;
    params.rotA = main.Pose().rotation;
    params.rotB = main.NextPose().rotation;
    params.linVel = main.LinearVel();
    params.angVel = main.AngularVel();
    params.drive = main.GetForce();
    params.torque = main.GetTorque();
    params.scale = GetObjectScale(&bodies.object);
    params.mass = main.Mass();

    if (const ObjectRecord* const record = bodies.object.record) {
        params.deleteTimer = record->deleteTimer;
        params.recordWord = record->recordWord;
        params.binding = record->binding;
        params.life = record->life;
    }
    return params;
}
