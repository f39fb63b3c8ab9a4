#pragma once

#include <map>
#include <string>

#include "core/util/byte_reader.h"

namespace content {

/// The arena and everything that moves in it, by path below data/: scene files, scripts and "media/texture/*.tga".
std::map<std::string, Bytes> MakeWorldFiles();

}  // namespace content
