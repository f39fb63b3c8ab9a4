#pragma once

#include <string_view>

#include "physics/scene/items/scene_item.h"

enum class ScheduleCategory : int { Schedule = 0, Action = 1, Trigger = 2 };

/// A schedule, an action or a trigger. Their names need not be unique.
class ScheduleItem : public SceneItem {
public:
    /// Cuts the name to 255 bytes.
    void SetName(std::string name) override;
    /// Names a schedule "schedule" and leaves other items alone.
    static void ResetName(ScheduleItem& item);

    virtual ScheduleCategory GetCategory() const = 0;

protected:
    /// `defaultName` is UTF-8.
    explicit ScheduleItem(std::string_view defaultName);
};

/// The two numbers that tell the classes of triggers, or of actions, apart.
struct ScheduleItemType {
    int type = 0;
    int subtype = 0;
};
