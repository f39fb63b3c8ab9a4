#pragma once

#include "content/paint/canvas.h"

namespace content {

/// A 32-bit DDS cube map of one level. `colourAt` is given unit directions, with y up.
Bytes WriteDdsCube(int edge, const std::function<Colour(const Vec3&)>& colourAt);

}  // namespace content
