#pragma once

#include "core/util/byte_reader.h"

namespace content {

/// "stage.zws": the walled ground, then balls and crates to throw, then the totems that wake a monster when struck.
Bytes MakeStage();

}  // namespace content
