#include "physics/scene/schedule/schedule_item.h"

#include "platform/text/encoding.h"

namespace {

constexpr std::size_t kMaxNameSize = 255;

}  // namespace

ScheduleItem::ScheduleItem(std::string_view defaultName) {
    SceneItem::SetName(platform::Utf8ToCp932(defaultName));
}

void ScheduleItem::SetName(std::string name) {
    SceneItem::SetName(std::string(platform::Cp932Prefix(name, kMaxNameSize)));
}

void ScheduleItem::ResetName(ScheduleItem& item) {
    if (item.GetCategory() == ScheduleCategory::Schedule) item.SetName("schedule");
}
