#pragma once

#include "physics/scene/elements/simplex_element.h"
#include "physics/scene/schedule/schedule_item.h"

/// Something that a schedule does to a simplex. Without one it does nothing.
class Action : public ScheduleItem {
public:
    ScheduleCategory GetCategory() const final { return ScheduleCategory::Action; }
    virtual ScheduleItemType GetType() const = 0;
    virtual void Execute(float dt) = 0;

    ItemRef<SimplexElement> target;

protected:
    using ScheduleItem::ScheduleItem;
};

class ImpulseAction final : public Action {
public:
    /// The axes of `force`. With any other value the action does nothing.
    enum class Mode : std::uint32_t { WorldAxes = 0, CameraAxes = 2 };

    ImpulseAction() : Action("力積") {}

    ScheduleItemType GetType() const override { return {0, 0}; }
    void Execute(float dt) override;

    /// Impulse per second.
    Vec3 force;
    Mode mode = Mode::WorldAxes;
};

class MotionChangeAction final : public Action {
public:
    MotionChangeAction() : Action("モーション変更") {}

    ScheduleItemType GetType() const override { return {1, 0}; }
    void Execute(float dt) override;

    int motionIndex = SimplexElement::kNoMotion;
};
