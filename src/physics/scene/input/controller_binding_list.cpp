#include "physics/scene/input/controller_binding_list.h"

void ControllerBindingList::Apply(float) {
    if (!HasInput()) return;
    for (const ControllerBindingEntry& entry : Entries()) {
        SpinController* const controller = entry.target ? entry.target->GetSpinController() : nullptr;
        if (!controller) continue;
        if (entry.reset) controller->SetTarget(0.0f);
        if (!IsActive(entry)) continue;
        if (IsAnyHeld(entry.forwardKeys)) controller->SetTarget(entry.forwardSpin);
        if (IsAnyHeld(entry.backwardKeys)) controller->SetTarget(-entry.backwardSpin);
    }
}
