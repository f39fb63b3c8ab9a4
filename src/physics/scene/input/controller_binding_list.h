#pragma once

#include "physics/scene/elements/controller_element.h"
#include "physics/scene/input/input_binding_list.h"

/// Lets keys set the target of a spin controller. The backward keys win over the forward ones.
struct ControllerBindingEntry {
    ItemRef<ControllerElement> target;
    /// Both in radians per second; the backward spin is applied with its sign reversed.
    float forwardSpin = 0.0f;
    float backwardSpin = 0.0f;
    /// Whether the target spin returns to 0 when no key is held.
    bool reset = true;
    SceneKeys modifierKeys = 0;
    SceneKeys forwardKeys = 0;
    SceneKeys backwardKeys = 0;
};

class ControllerBindingList final : public KeyBindingList<ControllerBindingEntry, ControllerElement> {
public:
    using KeyBindingList::KeyBindingList;

    void Apply(float dt) override;
    BindingListType GetType() const override { return BindingListType::Controller; }
};
