#pragma once

#include <optional>

#include "game/character/control_bodies.h"
#include "game/tags/net_tag_record.h"
#include "physics/scene/input/input_binding_list.h"

struct ObjectRecord;

/// How far the element's motion has played: 1 at its end, and more after that unless it loops. 0 for null.
float GetMotionProgress(const SimplexElement* motionElement);
/// The same, but 0 if `input` changes to another action than `currentAction`.
float GetMotionProgress(const SimplexElement* motionElement, std::int32_t currentAction, const DynamicParams& input);

namespace zframe {

/// The control of a networked object. In each step it takes the input waiting in its record, lets the game's rules
/// decide what comes of it, writes that into the bodies, and takes a snapshot.
///
/// Every player runs the same steps on the same input, so nothing here may depend on anything local.
class NetCtrlBehavior : public InputBindingList {
public:
    NetCtrlBehavior(const SceneInputState* input, NET_TAG tag) : InputBindingList(input), record(std::move(tag)) {}

    BindingListType GetType() const final { return BindingListType::NetControl; }
    void Apply(float dt) final { ApplyStep(dt); }
    void ApplyStep(float dt);

    /// Has the registry forget this tag and the frame delete its object.
    void OnRelease();

    /// The binding to `target`, if exactly the hands of the mask `requiredHands` touched it in the latest physics step.
    std::optional<BindingRecord> TryAttach(ObjectKey target, std::uint8_t requiredHands) const;

    // Null, or 0, without an object.
    ObjectRecord* GetObjectRecord() const;
    /// The skin of a doll: it plays the motions, and the doll faces along its -z.
    SimplexElement* GetMotionElement() const;
    float GetMotionProgress() const { return ::GetMotionProgress(GetMotionElement()); }
    float GetMaxSpeed() const;

    /// Where a doll's main body is, or where the snapshot has an obstacle. Physics frame.
    Vec3 GetPosition() const;

    NET_TAG record;

protected:
    /// What to apply in this step, if anything.
    using Decision = std::optional<DynamicParams>;

    virtual void PreStep(const ControlBodies& bodies) = 0;
    /// `input` is empty unless `record.state` says that some was taken.
    virtual Decision Decide(float dt, const DynamicParams& input, const ControlBodies& bodies) = 0;
    virtual void PostStep(float dt, const ControlBodies& bodies) = 0;

private:
    Decision TakeInput(float dt, const ControlBodies& bodies);
    DynamicParams TakeCommand(const ControlBodies& bodies);
    void ApplyMotion(const DynamicParams& params, SimplexElement& motionElement);
    void SwitchAction(std::int32_t action, SimplexElement& motionElement);
    void TakeSnapshot(const ControlBodies& bodies);

    bool motionLoops_ = true;
};

}  // namespace zframe
