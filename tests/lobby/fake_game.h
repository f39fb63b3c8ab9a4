#pragma once

#include <filesystem>
#include <string>

#include "platform/os/file.h"

/// A `zynplay` that only writes down its arguments, each followed by '|'.
inline void InstallFakeGame(const std::filesystem::path& folder, const std::string& name = "zynplay") {
    platform::WriteFile(folder / name,
                        "#!/bin/sh\ncd \"${0%/*}\"\nprintf '%s|' \"$@\" >arguments.new\nmv arguments.new arguments\n",
                        platform::FileAccess::Executable);
}

/// Empty while it has not run.
inline std::string FakeGameArguments(const std::filesystem::path& folder) {
    return platform::ReadTextFile(folder / "arguments").value_or("");
}
