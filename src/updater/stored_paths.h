#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Paths and command lines as the configuration and the file lists have them, in code page 932.

struct PathParts {
    std::string drive;      ///< With its colon.
    std::string directory;  ///< With its last separator.
    std::string name;
    std::string extension;  ///< With its dot.

    friend bool operator==(const PathParts&, const PathParts&) = default;
};

PathParts SplitPath(std::string_view path);

/// The same path with '/' for every separator.
std::string WithSlashes(std::string_view path);

/// Makes the folders on the way to a file. A failure shows when the file is made.
void MakeDirectories(const std::filesystem::path& file);

/// Splits at spaces. Double quotes keep spaces in a word, and the closing one ends it.
std::vector<std::string> GetCommandLineArgs(std::string_view line);
