#pragma once

#include "physics/scene/elements/constraint_element.h"
#include "physics/scene/input/input_binding_list.h"

/// Pins the first axis of a joint at a value that keys move between two limits.
struct JointBindingEntry {
    ItemRef<ConstraintElement> target;
    /// An angle in radians, or a slider's position.
    float value = 0.0f;
    float low = 0.0f;
    float high = 0.0f;
    /// Change of the value per second.
    float rate = 0.0f;
    SceneKeys modifierKeys = 0;
    SceneKeys increaseKeys = 0;
    SceneKeys decreaseKeys = 0;

    /// Clamps into the limits. If they cross, the low one wins.
    void SetValue(float wanted);
};

class JointBindingList final : public KeyBindingList<JointBindingEntry, ConstraintElement> {
public:
    using KeyBindingList::KeyBindingList;

    void Apply(float dt) override;
    BindingListType GetType() const override { return BindingListType::Joint; }
};
