#pragma once

#include <filesystem>
#include <string_view>

#include "core/util/byte_reader.h"

/// A new, empty folder that is removed with all it holds.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    /// Writes a file below the folder, making the folders on its way, and returns its full path.
    std::filesystem::path Write(const std::filesystem::path& name, ByteSpan bytes) const;
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view text) const;

    /// Makes the folder, or one below it, the working directory for as long as it exists.
    void Enter(const std::filesystem::path& below = ".");

private:
    std::filesystem::path path_;
    std::filesystem::path previousDirectory_ = std::filesystem::current_path();
};
