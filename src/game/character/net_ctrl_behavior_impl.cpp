#include "game/character/net_ctrl_behavior_impl.h"

#include <algorithm>
#include <utility>

#include "core/util/debug.h"
#include "game/character/doll_rules.h"
#include "game/command/ball_commands.h"
#include "game/tags/net_tag_mng.h"
#include "physics/game/catching.h"
#include "physics/game/data_mng.h"
#include "physics/game/members.h"
#include "physics/game/object_operations.h"
#include "physics/game/object_records.h"
#include "renderer/objects/mesh_object.h"
#include "renderer/objects/model_instance.h"

namespace {

constexpr float kReleaseAtOnce = -1.0f;
constexpr float kReleaseGuardSeconds = 1.5f;

/// Throws the fragments apart, more to the sides than upwards.
void Burst(const ObjectElement& object) {
    constexpr Vec3 kSpeedPerDistance{30.0f, 10.0f, 30.0f};

    Vec3 sum;
    float count = 0.0f;
    ForEachBody(object, [&](const ZynBody& body) {
        sum += GetBodyPositionByMode(body);
        ++count;
    });
    ForEachBody(object, [&](ZynBody& body) {
        body.AddImpulse(Times(GetBodyPositionByMode(body) - sum / count, kSpeedPerDistance) * body.Mass());
    });
}

/// The fragments fade over their last 1.5 s and go one after another, the last first.
void Crumble(const ObjectElement& object, const ObjectRecord& record) {
    constexpr float kStaggerSeconds = 0.3f;
    constexpr float kFadePerSecond = 0.6667f;

    const std::vector<SimplexElement*>& fragments = object.Simplexes();
    for (std::size_t i = 0; i < fragments.size(); ++i) {
        SimplexElement& fragment = *fragments[i];
        const float head = kStaggerSeconds * static_cast<float>(i) / static_cast<float>(fragments.size());
        const float timeLeft = record.deleteTimer - head;

        // On the meshes, since all clones share their materials.
        if (record.recordWord == ObjectRecord::kFadingLook && fragment.GetModel()) {
            const float fade = std::clamp(1.0f - timeLeft * kFadePerSecond, 0.0f, 1.0f);
            for (AgMeshObject* mesh : fragment.GetModel()->meshes) mesh->transparency = fade;
        }
        if (timeLeft < 0.0f) {
            if (fragment.GetPhysObject()) fragment.GetPhysObject()->RemoveGeomsFromSpace();
            fragment.SetEnabled(false);
        }
    }
}

void RunDeleteTimer(ObjectRecord& record, float dt) {
    if (record.deleteTimer <= 0.0f) return;
    record.deleteTimer -= dt;
    if (record.deleteTimer <= 0.0f) record.deleteTimer = ObjectRecord::kDeleteNow;
}

}  // namespace

namespace zframe {

void NetCtrlBehaviorImpl::PreStep(const ControlBodies& bodies) {
    if (record.key.kind == ID_KEY_DOLL) MotionWindows(bodies);
}

void NetCtrlBehaviorImpl::MotionWindows(const ControlBodies& bodies) const {
    const std::int32_t part = DataMng::GetMotion(bodies.motionElement->GetCurrentMotionIndex());
    for (const DataRow& row : GetDataMng().Rows(record.modelKind, TableKind::Points)) {
        if (JOR_ZYN_REALOBJECT* const limb = GetElementRecord(FindElementRecord(bodies.object, row.elementKey))) {
            limb->striking = DataMng::TestPartRange(part, row.windowBit, GetMotionProgress());
        }
    }
}

NetCtrlBehavior::Decision NetCtrlBehaviorImpl::Decide(float dt, const DynamicParams& input,
                                                      const ControlBodies& bodies) {
    const bool hasInput = record.state == TagState::NetworkInput || record.state == TagState::LocalInput;
    if (record.key.kind != ID_KEY_DOLL) return hasInput ? Decision(input) : std::nullopt;

    const ObjectRecord* const objectRecord = GetObjectRecord();
    if (!objectRecord) {
        FatalStop("JOR_ZYN_OBJECTDATA がない？");
        return std::nullopt;
    }
    const float progress = ::GetMotionProgress(bodies.motionElement, record.action, input);

    DynamicParams output = input;
    RequestGrab(input, output);
    const bool grabbed = TryGrab(dt, output);
    RequestRelease(input, *objectRecord, output);
    const bool released = TryRelease(dt, progress, output);

    const DollRules::Result result =
        DollRules(record, bodies, *objectRecord, input, output, dt).Run(progress, {grabTarget_, released_});
    if (result == DollRules::Result::Dropped) return std::nullopt;
    return hasInput || grabbed || released || result == DollRules::Result::Changed ? Decision(output) : std::nullopt;
}

void NetCtrlBehaviorImpl::RequestGrab(const DynamicParams& input, DynamicParams& output) {
    const BindingRecord& request = input.binding;
    if (!input.Has(param_bit::kBinding) || request.target.id == 0) return;
    output.fieldMask &= ~(param_bit::kBinding | param_bit::kGrabTries);

    // It comes from another player's program, which must not be able to stop this one or to carry off its doll.
    if (!request.target.InRange() || request.target.kind == ID_KEY_DOLL || request.hands == 0) return;
    grabTries_ = input.Has(param_bit::kGrabTries) ? input.grabTries : 0;
    grabTarget_ = request.target;
    grabHands_ = request.hands;
}

bool NetCtrlBehaviorImpl::TryGrab(float dt, DynamicParams& output) {
    if (grabTries_ < 1) return false;

    const std::optional<BindingRecord> binding = TryAttach(grabTarget_, grabHands_);
    if (!binding) {
        --grabTries_;
        PullGrabTarget(dt);
        return false;
    }
    output.fieldMask |= param_bit::kBinding;
    output.binding = *binding;
    grabTries_ = 0;
    actionEffects_.SetTimer(0.0f);
    return true;
}

void NetCtrlBehaviorImpl::PullGrabTarget(float dt) {
    CNetTag* const own = FindNetTag(record.key);
    const CNetTag* const target = FindNetTag(grabTarget_);
    const std::optional<ZYN_COMMAND> pull = own && target ? BuildKickCommand(*own, *target) : std::nullopt;
    if (!pull) return;
    FindNetTagMng()->PostLocalCommand(*pull);
    NetTagMng::OnActionEffect(*own, *target, dt);
}

void NetCtrlBehaviorImpl::RequestRelease(const DynamicParams& input, const ObjectRecord& objectRecord,
                                         DynamicParams& output) {
    if (!input.Has(param_bit::kRelease) || !input.release) return;
    output.fieldMask &= ~param_bit::kRelease;

    const bool timed = input.Has(param_bit::kReleaseAt) && input.releaseAt != 0.0f;
    releasePoint_ = timed ? input.releaseAt : kReleaseAtOnce;
    releaseGuard_ = 0.0f;
    released_ = objectRecord.binding.target;
    grabTarget_ = {};
    grabHands_ = 0;
}

bool NetCtrlBehaviorImpl::TryRelease(float dt, float progress, DynamicParams& output) {
    const bool atOnce = releasePoint_ == kReleaseAtOnce;
    const bool due = releasePoint_ != 0.0f && (atOnce || progress > releasePoint_);
    if (due) {
        output.fieldMask |= param_bit::kRelease;
        output.release = 1;
        releasePoint_ = 0.0f;
        releaseGuard_ = kReleaseGuardSeconds;
        if (released_.id != 0 && FindNetTag(released_)) {
            const std::optional<ZYN_COMMAND> shot =
                BuildShootCommand(released_, record.key, /*atReleasePoint=*/!atOnce);
            if (shot) FindNetTagMng()->PostLocalCommand(*shot);
        }
    }
    if (releasePoint_ == 0.0f && released_.id != 0) {
        releaseGuard_ = std::max(releaseGuard_ - dt, 0.0f);
        if (releaseGuard_ == 0.0f) released_ = {};
    }
    return due;
}

void NetCtrlBehaviorImpl::PostStep(float dt, const ControlBodies& bodies) {
    ObjectRecord* const objectRecord = GetObjectRecord();
    if (record.key.kind == ID_KEY_DOLL) {
        PostStepDoll(dt, bodies);
    } else if (objectRecord) {
        PostStepObstacle(bodies, *objectRecord);
    }
    if (objectRecord) RunDeleteTimer(*objectRecord, dt);
}

void NetCtrlBehaviorImpl::PostStepDoll(float dt, const ControlBodies& bodies) {
    if (record.motionDriven) {
        tuning_.TuneMotionDriven(record, bodies);
    } else if (record.actionFlag10) {
        const bool pulling = IsAnyOf(record.motionState, {motion_state::kGrabStart, motion_state::kGrabbing});
        actionEffects_.Update(bodies.object, pulling);
        tuning_.TuneRagdoll(record, bodies, dt);
    }
}

void NetCtrlBehaviorImpl::PostStepObstacle(const ControlBodies& bodies, const ObjectRecord& objectRecord) {
    if (objectRecord.deleteTimer > 0.0f) {
        if (std::exchange(burstPending_, false)) Burst(bodies.object);
        Crumble(bodies.object, objectRecord);
    }
    if (IsHeld()) SetObjectRecordFlag(bodies.object, true);
}

bool NetCtrlBehaviorImpl::IsHeld() const {
    return std::ranges::any_of(record.holdContacts, [&](const CatchContact& contact) {
        const CNetTag* const holder = contact.other.id != 0 ? FindNetTag(contact.other) : nullptr;
        return holder && MatchIdPair(holder->record.currentParams, record.key);
    });
}

}  // namespace zframe
