#pragma once

#include <string_view>

#include "core/util/byte_reader.h"

namespace lobby {

/// The program's bitmap resources, which the build paints from the lobby's artwork. Each holds an information header,
/// a colour table and rows, as a bitmap file does after its file header. Empty for a name that has none.
ByteSpan FindBitmapResource(std::string_view name);

}  // namespace lobby
