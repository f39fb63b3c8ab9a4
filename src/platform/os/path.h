#pragma once

#include <filesystem>
#include <string_view>

/// A stored path is one as files, settings and the wire have it: code page 932, with '\' or '/' between its names.
namespace platform {

std::filesystem::path HostPath(std::string_view storedPath);

/// `HostPath` for a program: stored names end in ".exe", the programs on this system do not.
std::filesystem::path ProgramPath(std::string_view storedPath);

/// The absolute path of the running program.
std::filesystem::path OwnProgramPath();

}  // namespace platform
