#pragma once

#include "core/util/byte_reader.h"

namespace content {

/// "monolith.zws": the slab that the player must break, at scale 1.
Bytes MakeMonolith();
/// "monolith_hahen.zws": the same slab in pieces, which take its place when it breaks.
Bytes MakeMonolithFragments();

}  // namespace content
