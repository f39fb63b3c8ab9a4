#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "core/util/byte_reader.h"

namespace content {

/// Generated files, each by its path below the data folder: "media/stage.zws", "media/texture/floor.tga".
using DataSet = std::map<std::string, Bytes>;

/// Moves the pictures and the light model into "media.dat". The game looks for little else there.
DataSet Packed(const DataSet& data);

/// Throws `std::runtime_error` when a file cannot be written.
void WriteDataSet(const DataSet& data, const std::filesystem::path& folder);

}  // namespace content
