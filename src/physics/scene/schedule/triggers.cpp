#include "physics/scene/schedule/triggers.h"

#include <algorithm>

#include "physics/scene/effects/contact_tracker.h"

bool InputTrigger::IsSatisfied(const SceneInputState& input) const {
    const SceneKeys active = mode == Mode::Held ? input.Current() : input.Pressed();
    return keys == 0 ? active == 0 : (active & keys) != 0;
}

void CollisionTrigger::SetWatched(SimplexElement* simplex) {
    watched_ = simplex;
    if (simplex) simplex->SetContactTracking(true);
}

bool CollisionTrigger::IsSatisfied(const SceneInputState&) const {
    const ContactTracker* const tracker = watched_ ? watched_->GetContactTracker() : nullptr;
    if (!tracker || !tracker->TouchesAnything()) return false;

    const bool touchesListed =
        std::ranges::any_of(others, [&](const auto& other) { return other && tracker->Touches(*other.Get()); });
    switch (mode) {
        case Mode::TouchesListed: return touchesListed;
        case Mode::TouchesOnlyUnlisted: return !touchesListed;
        case Mode::TouchesAnything: return true;
    }
    return false;
}
