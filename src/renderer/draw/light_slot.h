#pragma once

#include "platform/gfx/render_state.h"

struct AgLight;

/// One of the device's lights. The lights of the shader passes are taken from the first slots.
struct AgLightSlot {
    gfx::Light light;
    bool enabled = false;
    int index = 0;  ///< Of the device's light.
};

void agInitLightSlot(AgLightSlot& slot, int index);

/// Puts a light into the slot and switches it on. False, changing nothing, unless it is directional or a point.
bool agSetLightSlot(AgLightSlot& slot, const AgLight& light);

void agEnableLightSlot(AgLightSlot& slot, bool on);
