#pragma once

#include <span>

#include "renderer/sky/sky_map.h"

// Both expect a device, and a view without translation.

/// Draws the slot's reflection cube on a box around the origin.
void agDrawSkyBox(const AgSkyMap& slot, float brightness);

/// Draws every slot with a positive weight, each at its share of all the weights.
void agDrawSkyMaps(std::span<const AgSkyMap> slots);
