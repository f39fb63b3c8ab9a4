#pragma once

#include <vector>

#include "physics/scene/elements/simplex_element.h"
#include "physics/scene/input/scene_input_state.h"
#include "physics/scene/schedule/schedule_item.h"

/// A condition of a schedule.
class Trigger : public ScheduleItem {
public:
    ScheduleCategory GetCategory() const final { return ScheduleCategory::Trigger; }
    virtual ScheduleItemType GetType() const = 0;
    virtual bool IsSatisfied(const SceneInputState& input) const = 0;

protected:
    using ScheduleItem::ScheduleItem;
};

class InputTrigger final : public Trigger {
public:
    /// Any value but `Held` means `Pressed`.
    enum class Mode : std::uint32_t { Held = 0, Pressed = 1 };

    InputTrigger() : Trigger("入力") {}

    ScheduleItemType GetType() const override { return {0, 4}; }
    bool IsSatisfied(const SceneInputState& input) const override;

    /// One of these must be held or pressed. The empty set asks that no key at all is.
    SceneKeys keys = 0;
    Mode mode = Mode::Held;
};

/// Looks at what one simplex touches.
class CollisionTrigger final : public Trigger {
public:
    /// With any other value the trigger is never satisfied.
    enum class Mode : std::uint32_t { TouchesListed = 0, TouchesOnlyUnlisted = 1, TouchesAnything = 2 };

    CollisionTrigger() : Trigger("衝突検知") {}

    /// Switches the simplex's contact tracking on.
    void SetWatched(SimplexElement* simplex);
    SimplexElement* GetWatched() const { return watched_.Get(); }

    ScheduleItemType GetType() const override { return {1, 0}; }
    bool IsSatisfied(const SceneInputState& input) const override;

    std::vector<ItemRef<SimplexElement>> others;
    Mode mode = Mode::TouchesAnything;

private:
    ItemRef<SimplexElement> watched_;
};
