#include "renderer/draw/light_slot.h"

#include "renderer/core/colours.h"
#include "renderer/core/renderer_state.h"
#include "renderer/objects/light.h"
#include "renderer/objects/node.h"

namespace {

constexpr float kDirectionalRange = 1000;
/// A point light has fallen to 1 / (1 + this) at the end of its range.
constexpr float kFalloffAtRange = 256;

gfx::Light DeviceLight(const AgLight& light) {
    const Mat4 world = light.node ? light.node->world : Mat4::Identity();
    gfx::Light result;
    result.diffuse = result.specular = ToColor(light.colour, 0);
    if (light.kind == AgLightKind::Directional) {
        result.type = gfx::LightType::Directional;
        result.direction = Normalized(TransformDirection(light.direction, world));
        result.range = kDirectionalRange;
    } else {
        result.type = gfx::LightType::Point;
        result.position = world[3].Xyz();
        result.range = light.range;
        result.attenuation0 = 1;
        result.attenuation2 = kFalloffAtRange / (light.range * light.range);
    }
    return result;
}

}  // namespace

void agInitLightSlot(AgLightSlot& slot, int index) {
    slot.enabled = false;
    slot.index = index;
}

bool agSetLightSlot(AgLightSlot& slot, const AgLight& light) {
    if (light.kind != AgLightKind::Directional && light.kind != AgLightKind::Point) return false;
    slot.light = DeviceLight(light);
    if (gfx::Device* device = agDevice()) device->State().lighting.lights[slot.index] = slot.light;
    agEnableLightSlot(slot, true);
    return true;
}

void agEnableLightSlot(AgLightSlot& slot, bool on) {
    slot.enabled = on;
    if (gfx::Device* device = agDevice()) device->State().lighting.lightEnabled[slot.index] = on;
}
