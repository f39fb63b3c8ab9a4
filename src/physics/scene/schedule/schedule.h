#pragma once

#include <deque>
#include <vector>

#include "physics/scene/elements/object_element.h"
#include "physics/scene/schedule/actions.h"
#include "physics/scene/schedule/triggers.h"

/// Satisfied when all of its triggers are, so always when it is empty.
struct ConditionGroup {
    std::vector<const Trigger*> triggers;
};

/// Runs its actions once in every step in which any of its groups is satisfied.
/// Triggers and actions belong to the manager and may serve several schedules.
class Schedule final : public ScheduleItem {
public:
    Schedule() : ScheduleItem("スケジュール") {}

    ScheduleCategory GetCategory() const override { return ScheduleCategory::Schedule; }

    ConditionGroup& AddGroup() { return groups_.emplace_back(); }
    void AddAction(Action& action) { actions_.push_back(&action); }
    void Update(const SceneInputState& input, float dt);

    /// Kept for the game; the schedule itself does not use it.
    ItemRef<ObjectElement> object;

private:
    std::deque<ConditionGroup> groups_;
    std::vector<Action*> actions_;
};
