#pragma once

#include "core/util/byte_reader.h"
#include "ui2d/ags/ags_format.h"

namespace content {

/// Writes the file as it is given, right or wrong. AgsComposer makes animations that are right.
Bytes WriteAgs(const AgsFile& file);

}  // namespace content
