#pragma once

#include <optional>

#include "core/util/byte_reader.h"
#include "ui2d/ags/ags_format.h"

/// Parses the image of an AGS file. Nothing for a wrong header, or an array or name outside the image.
/// The indices within are not looked at; see IsPlayable.
std::optional<AgsFile> ReadAgsFile(ByteSpan image);
