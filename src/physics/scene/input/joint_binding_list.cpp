#include "physics/scene/input/joint_binding_list.h"

#include <algorithm>

void JointBindingEntry::SetValue(float wanted) {
    value = std::max(std::min(wanted, high), low);
}

void JointBindingList::Apply(float dt) {
    for (JointBindingEntry& entry : Entries()) {
        if (!entry.target || !IsActive(entry)) continue;
        if (IsAnyHeld(entry.increaseKeys)) entry.SetValue(entry.value + dt * entry.rate);
        if (IsAnyHeld(entry.decreaseKeys)) entry.SetValue(entry.value - dt * entry.rate);
        entry.target->SetLowStop(0, entry.value);
        entry.target->SetHighStop(0, entry.value);
    }
}
