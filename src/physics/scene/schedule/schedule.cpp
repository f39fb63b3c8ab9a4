#include "physics/scene/schedule/schedule.h"

#include <algorithm>

void Schedule::Update(const SceneInputState& input, float dt) {
    const auto isSatisfied = [&](const ConditionGroup& group) {
        return std::ranges::all_of(group.triggers, [&](const Trigger* trigger) { return trigger->IsSatisfied(input); });
    };
    if (!std::ranges::any_of(groups_, isSatisfied)) return;
    for (Action* action : actions_) action->Execute(dt);
}
