#include "physics/scene/elements/scene_element.h"

#include "physics/scene/elements/element_container.h"

void SceneElement::SetName(std::string name) {
    // An element that has come from another container may share its name. It keeps it if look-ups find it first.
    if (container_ && name == GetName() && container_->FindByName(name) == this) return;
    SceneItem::SetName(std::move(name));
}
