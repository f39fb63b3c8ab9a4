#include "physics/scene/items/scene_item.h"

#include <utility>

#include "physics/scene/items/name_index.h"

SceneItem::~SceneItem() {
    SetNameScope(nullptr);
}

void SceneItem::SetName(std::string name) {
    NameIndex* const names = names_;
    SetNameScope(nullptr);
    name_ = names ? names->FirstFree(name) : std::move(name);
    SetNameScope(names);
}

void SceneItem::SetNameScope(NameIndex* names) {
    if (names_) names_->Remove(name_);
    names_ = names;
    if (names_) names_->Add(name_);
}
