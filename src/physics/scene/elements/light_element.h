#pragma once

#include <cstdint>

#include "physics/scene/elements/placeable_element.h"

struct AgLight;

enum class LightType : std::uint32_t { Directional = 1, Point = 2, Spot = 3 };

struct LightValues {
    LightType type = LightType::Directional;
    Vec3 colour{1.0f, 1.0f, 1.0f};
    /// How far a point light reaches.
    float range = 0.0f;
};

/// Places a renderer light, which shines along the element's own +z.
class LightElement final : public PlaceableElement {
public:
    static constexpr ElementKind kKind = ElementKind::Light;

    explicit LightElement(const LightValues& values);

    ElementKind GetKind() const override { return kKind; }
    AgLight* GetLight() const { return light_; }

private:
    /// Attached to the node, and destroyed with it.
    AgLight* light_;
};
