#include "core/app/sensor_entry.h"

#include <algorithm>

#include "core/app/screen_projection.h"
#include "physics/game/object_records.h"
#include "physics/scene/elements/object_element.h"
#include "ui2d/draw/ags_sprite.h"
#include "ui2d/virtual_screen/virtual_screen.h"

namespace {

constexpr gfx::Color kGaugeColour{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

float GaugeValue(int life) {
    return std::clamp(static_cast<float>(life) * 0.01f, 0.0f, 100.0f);
}

void SensorEntry::DrawGauge() const {
    const auto anchor = std::ranges::find_if(object->Simplexes(), &SimplexElement::GetPhysObject);
    if (!gauge || anchor == object->Simplexes().end()) return;

    const Vec3 point = ProjectToScreen((*anchor)->GetPositionPhys() - Vec3{0.0f, 1.0f, 0.0f});
    if (point.z < 0.0f) return;
    switch (gauge->primitive) {
        case yatPrimitive::AgsInstance: {
            const gfx::Float2 onVirtualScreen{point.x / GetScreenScaleX(), point.y / GetScreenScaleY()};
            yatDrawSprite(gauge.get(), onVirtualScreen, true, GaugeValue(object->record->life));
            return;
        }
        // A still picture shows no level: it is placed with its top left at the point, in the client's pixels.
        case yatPrimitive::TexturedScreenQuads:
            yatDrawTextureSprite(gauge.get(), {point.x, point.y}, kGaugeColour, 0, 0, kYatSpriteDepth);
            return;
        default: return;
    }
}
