#include "game/character/net_ctrl_behavior.h"

#include <cmath>
#include <utility>

#include "core/app/zyn_kr_frame.h"
#include "core/util/debug.h"
#include "game/tags/net_tag_mng.h"
#include "physics/game/catching.h"
#include "physics/game/com_param.h"
#include "physics/game/data_mng.h"
#include "physics/game/members.h"
#include "physics/game/object_operations.h"
#include "physics/game/object_records.h"
#include "physics/scene/items/motion_set.h"
#include "physics/scene/motion/motion_driver.h"

namespace {

/// The stops, in radians, of all joints during an action that does not keep the model's.
constexpr float kFreeStop = 1.0f;
constexpr float kMaxLinkDistance = 1.5f;
constexpr double kNoSnapshotTime = -1.0;

/// In frames.
float MotionLength(const SimplexElement& motionElement) {
    const Motion* const motion = motionElement.GetCurrentMotion();
    return motion ? motion->GetEndFrame() : 0.0f;
}

/// A command comes from another player's program, and one value that is no number would spread to every body that
/// the object touches. The fastest honest command, a throw, asks for 560.
bool IsSound(const DynamicParams& command) {
    constexpr float kMaxSpeed = 10000.0f;
    return Length(command.linVel) <= kMaxSpeed && Length(command.drive) <= kMaxSpeed &&
           std::isfinite(command.motionRot[0][0]);
}

/// A count of n acts on n + 1 steps.
void CountDownRepeat(NET_TAG& tag) {
    const auto count = static_cast<std::uint16_t>(tag.commandValues.repeat);
    const bool repeats = tag.commandMask & command_bit::kRepeat;
    if (repeats && count == CommandValues::kRepeatForever) return;

    if (repeats && static_cast<std::int16_t>(count) > 0) {
        tag.commandValues.repeat = count - 1u;
    } else {
        tag.commandMask = 0;
    }
}

void NoteMotionDriven(NET_TAG& tag, bool motionDriven) {
    MotionSync& sync = tag.motionSync;
    if (motionDriven) {
        sync.syncFlag = true;
        sync.syncTime = 0.0f;
    } else if (DataMng::GetPartFlag9(tag.action)) {
        sync.leaveFlag = true;
        sync.leaveTime = 0.0f;
    } else {
        sync.syncFlag = sync.leaveFlag = false;
    }
    tag.motionDriven = motionDriven;
}

/// The animation is played at the skin, so that has to go where the body goes.
void BringSkinToMainBody(const ControlBodies& bodies) {
    const Vec3 place = GetBodyPositionByMode(bodies.main);
    const SimplexElement* const link = bodies.driver->GetLinkSimplex();
    if (ZynBody* const linkBody = link ? link->GetBody() : nullptr) {
        if (Length(GetBodyPositionByMode(*linkBody) - place) > kMaxLinkDistance)
            SetBodyPositionByMode(*linkBody, place);
    }
    bodies.motionElement->SetPositionPhys(place);
}

}  // namespace

float GetMotionProgress(const SimplexElement* motionElement) {
    const float length = motionElement ? MotionLength(*motionElement) : 0.0f;
    return length > 0.0f ? motionElement->animationFrame / length : 0.0f;
}

float GetMotionProgress(const SimplexElement* motionElement, std::int32_t currentAction, const DynamicParams& input) {
    const bool switching = input.Has(param_bit::kAction) && input.action != currentAction;
    return switching ? 0.0f : GetMotionProgress(motionElement);
}

namespace zframe {

void NetCtrlBehavior::ApplyStep(float dt) {
    if (!GetObject()) return FatalStop("ビヘイビア付きのオブジェクトは既に開放されている");
    const std::optional<ControlBodies> bodies = ResolveControlBodies(*GetObject(), record);
    if (!bodies) return;

    PreStep(*bodies);
    if (const Decision params = TakeInput(dt, *bodies)) {
        ApplyToBodies(*params, *bodies);
        if (bodies->motionElement) ApplyMotion(*params, *bodies->motionElement);
        record.state = TagState::Applied;
    } else {
        record.state = TagState::Idle;
    }
    TakeSnapshot(*bodies);
    PostStep(dt, *bodies);

    if (bodies->perMember) BringSkinToMainBody(*bodies);
    // All clones share their motions, and this object's skin is the next to be animated.
    if (Motion* const motion = bodies->motionElement ? bodies->motionElement->GetCurrentMotion() : nullptr) {
        motion->loop = motionLoops_;
    }
}

/// A parameter record comes first, and is above the rules.
NetCtrlBehavior::Decision NetCtrlBehavior::TakeInput(float dt, const ControlBodies& bodies) {
    if (record.pendingParams.fieldMask != 0 && record.state == TagState::NetworkInput) {
        return std::exchange(record.pendingParams, {});
    }
    return Decide(dt, TakeCommand(bodies), bodies);
}

DynamicParams NetCtrlBehavior::TakeCommand(const ControlBodies& bodies) {
    DynamicParams command;
    if (record.localCommandState == LocalCommandState::Due) {
        command = ComParam_Build(bodies.motionElement, std::exchange(record.localMask, 0), record.localValues);
        record.localCommandState = LocalCommandState::None;
        record.commandMask = 0;
        record.state = TagState::LocalInput;
    } else if (record.commandMask != 0) {
        command = ComParam_Build(bodies.motionElement, record.commandMask, record.commandValues);
        CountDownRepeat(record);
        record.state = TagState::NetworkInput;
    }
    if (IsSound(command)) return command;
    record.state = TagState::Idle;
    return {};
}

void NetCtrlBehavior::ApplyMotion(const DynamicParams& params, SimplexElement& motionElement) {
    if (params.Has(param_bit::kMotionRot)) motionElement.SetRotationPhys(params.motionRot);
    if (params.Has(param_bit::kAction)) SwitchAction(params.action, motionElement);
    if (params.Has(param_bit::kMotionState)) record.motionState = params.motionState;
    if (params.Has(param_bit::kMotionTime)) motionElement.animationFrame = params.motionTime;
}

void NetCtrlBehavior::SwitchAction(std::int32_t action, SimplexElement& motionElement) {
    ObjectElement& object = *GetObject();
    const bool changes = action != record.action;

    motionElement.SelectMotion(DataMng::GetPartValue(action));
    motionElement.animationSpeed = DataMng::GetPartScale(action);
    motionLoops_ = DataMng::GetPartFlag8(action);
    if ((changes || !motionLoops_) && !DataMng::ArePartsLinked(action, record.action)) {
        motionElement.animationFrame = 0.0f;
    }

    if (DataMng::GetPartFlag11(action)) {
        RestoreObjectConstraintLimits(object);
    } else {
        SetObjectConstraintLimits(object, -kFreeStop, kFreeStop);
    }
    if (changes) NoteMotionDriven(record, DataMng::GetPartFlag9(action));
    record.actionFlag10 = DataMng::GetPartFlag10(action);
    ForEachPhysObject(object, [&](PhysObject& member) { member.SetInSpace(record.actionFlag10); });
    record.action = action;
}

void NetCtrlBehavior::TakeSnapshot(const ControlBodies& bodies) {
    DynamicParams& snapshot = record.currentParams;
    snapshot = ReadFromBodies(bodies);
    snapshot.motionState = record.motionState;
    snapshot.action = record.action;
    if (const SimplexElement* const skin = bodies.motionElement) {
        snapshot.currentMotionTime = skin->animationFrame;
        snapshot.motionIndex = skin->GetCurrentMotionIndex();
        snapshot.motionLength = MotionLength(*skin);
        snapshot.motionRot = skin->GetRotationPhys();
    }
    const ZynKrFrame* const frame = GetZynKrFrame();
    record.snapshotTime = frame ? frame->GetStepTime() : kNoSnapshotTime;
    record.snapshotValid = true;
}

void NetCtrlBehavior::OnRelease() {
    if (NetTagMng* const tags = FindNetTagMng()) tags->RemoveAndRelease(record.key);
}

std::optional<BindingRecord> NetCtrlBehavior::TryAttach(ObjectKey target, std::uint8_t requiredHands) const {
    if (!GetObject() || target.id == 0) return std::nullopt;
    if (requiredHands == 0) {
        FatalStop("アタッチ接触箇所の条件が無効");
        return std::nullopt;
    }
    BindingRecord binding;
    binding.target = target;
    for (std::size_t i = 0; i < record.catchContacts.size() && record.catchContacts[i].other == target; ++i) {
        const CatchContact& contact = record.catchContacts[i];
        binding.hands |= 1 << FindAttacherIndex(record.modelKind, contact.elementKey);
        binding.heldMass = contact.mass;
        binding.points[i] = contact.point;
        binding.elementKeys[i] = contact.elementKey;
    }
    return binding.hands == requiredHands ? std::optional(binding) : std::nullopt;
}

ObjectRecord* NetCtrlBehavior::GetObjectRecord() const {
    return ::GetObjectRecord(GetObject());
}

SimplexElement* NetCtrlBehavior::GetMotionElement() const {
    return GetObject() && record.key.kind == ID_KEY_DOLL ? GetObject()->GetRootSimplex() : nullptr;
}

float NetCtrlBehavior::GetMaxSpeed() const {
    return GetObject() ? GetObjectMaxSpeed(*GetObject()) : 0.0f;
}

Vec3 NetCtrlBehavior::GetPosition() const {
    const ZynBody* const main = GetObject() ? FindMainBody(*GetObject(), record.modelKind) : nullptr;
    return main ? main->Owner()->GetPosition() : record.currentParams.posB;
}

}  // namespace zframe
