#pragma once

#include "core/util/byte_reader.h"

// The unseen shapes with which the cameras feel for obstacles. The game scales them, so their sizes are fixed.

namespace content {

/// "box.zws": a static cube of side 100.
Bytes MakeViewSensor();
/// "sphere.mds": a closed, convex ball of diameter 1 with few faces.
Bytes MakeCameraSphere();

}  // namespace content
