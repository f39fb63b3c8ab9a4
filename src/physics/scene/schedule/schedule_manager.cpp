#include "physics/scene/schedule/schedule_manager.h"

#include <algorithm>
#include <iterator>

namespace {

template <class T>
void MoveAll(std::vector<T>& from, std::vector<T>& to) {
    std::ranges::move(from, std::back_inserter(to));
    from.clear();
}

}  // namespace

Schedule& ScheduleManager::CreateSchedule(ObjectElement* object) {
    Schedule& schedule = *schedules_.emplace_back(std::make_unique<Schedule>());
    schedule.object = object;
    return schedule;
}

void ScheduleManager::TakeAllFrom(ScheduleManager& source) {
    MoveAll(source.triggers_, triggers_);
    MoveAll(source.actions_, actions_);
    MoveAll(source.schedules_, schedules_);
}

void ScheduleManager::Update(float dt) {
    for (const auto& schedule : schedules_) schedule->Update(input_, dt);
}

void ScheduleManager::Clear() {
    schedules_.clear();
    actions_.clear();
    triggers_.clear();
}
