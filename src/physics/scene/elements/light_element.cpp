#include "physics/scene/elements/light_element.h"

#include "renderer/objects/factory.h"

LightElement::LightElement(const LightValues& values) : light_(agCreateLight()) {
    light_->kind = static_cast<AgLightKind>(values.type);
    light_->colour = values.colour;
    light_->direction = {0.0f, 0.0f, 1.0f};
    light_->range = values.range;
    agAttachToNode(GetNode(), light_);
}
