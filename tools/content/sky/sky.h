#pragma once

#include "content/data_set/data_set.h"
#include "content/paint/colour.h"

namespace content {

/// The colour into which everything far away fades.
inline constexpr Colour kHaze = Rgb(0xDCEEF4);

/// What is seen in a unit direction, y up: a summer sky with clouds, above hills around a plain of sand.
Colour SkyColour(const Vec3& direction);

/// The sky's two cube maps, and the model that holds the daylight.
void AddSky(DataSet& data);

}  // namespace content
