#pragma once

#include <vector>

#include "core/util/byte_reader.h"
#include "platform/gfx/image.h"

bool agIsDdsFile(ByteSpan file);

/// The largest level of a DDS picture, or of each of the six faces of a cube map; none when the file is refused.
///
/// Reads texels given by bit masks (colour, luminance, alpha), half and full floats, and DXT1, DXT3 and DXT5 blocks.
std::vector<gfx::Image> agDecodeDds(ByteSpan file);
