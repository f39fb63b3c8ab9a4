#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/byte_reader.h"

/// The folder of scene files, models and surface caches. They are plain files, never part of the data archive.
class MediaPath {
public:
    /// The host path of a stored name (code page 932).
    std::filesystem::path PathOf(std::string_view name) const;

    /// Nothing if the file is missing, empty or unreadable.
    std::optional<Bytes> LoadFile(std::string_view name) const;

private:
    std::string base_ = "../data/media/";
};
