#pragma once

#include <map>
#include <string>

#include "core/util/byte_reader.h"

/// The archive that holds the given files, each by its path below the data folder ("media/texture/a.tga", in code
/// page 932). Throws `std::invalid_argument` for what an archive cannot hold: an empty file, a name that is too long,
/// too many files or folders.
Bytes PackArchive(const std::map<std::string, Bytes>& files);
