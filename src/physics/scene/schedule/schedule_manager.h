#pragma once

#include <memory>
#include <vector>

#include "physics/scene/schedule/schedule.h"

/// Owns the rules of a scene and evaluates them once in every step.
class ScheduleManager {
public:
    explicit ScheduleManager(const SceneInputState& input) : input_(input) {}

    template <class Kind>
    Kind& CreateTrigger() {
        return static_cast<Kind&>(*triggers_.emplace_back(std::make_unique<Kind>()));
    }
    template <class Kind>
    Kind& CreateAction() {
        return static_cast<Kind&>(*actions_.emplace_back(std::make_unique<Kind>()));
    }
    Schedule& CreateSchedule(ObjectElement* object = nullptr);

    const std::vector<std::unique_ptr<Trigger>>& Triggers() const { return triggers_; }
    const std::vector<std::unique_ptr<Action>>& Actions() const { return actions_; }
    const std::vector<std::unique_ptr<Schedule>>& Schedules() const { return schedules_; }

    /// Appends everything that `source` holds; from then on it answers to this manager's input state.
    void TakeAllFrom(ScheduleManager& source);

    void Update(float dt);
    /// Deletes the schedules, then the actions, then the triggers.
    void Clear();

private:
    const SceneInputState& input_;
    std::vector<std::unique_ptr<Trigger>> triggers_;
    std::vector<std::unique_ptr<Action>> actions_;
    std::vector<std::unique_ptr<Schedule>> schedules_;
};
