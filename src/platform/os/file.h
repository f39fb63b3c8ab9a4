#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Whole-file access by host path (see path.h). Nothing here throws.
namespace platform {

/// The size of a regular file.
std::optional<std::uint64_t> FileSize(const std::filesystem::path& path);

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path);
/// The same bytes as a string, unconverted.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

/// Fills the whole buffer from `offset`, or fails.
bool ReadFileAt(const std::filesystem::path& path, std::uint64_t offset, std::span<std::uint8_t> buffer);

enum class FileAccess {
    Ordinary,    ///< As the file had it before; for a new file, what the user's mask allows.
    OwnerOnly,   ///< For secrets.
    Executable,  ///< For programs.
};

/// Replaces the file by way of a temporary file beside it, so that the name never holds half of the new contents.
bool WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
               FileAccess access = FileAccess::Ordinary);
bool WriteFile(const std::filesystem::path& path, std::string_view text, FileAccess access = FileAccess::Ordinary);

}  // namespace platform
