#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

/// This process's number, as the system shows it in its lists of processes.
int ProcessId();

/// Starts a program that lives on by itself: nobody waits for it, and it inherits only the standard streams.
///
/// No shell and no search path take part. A relative `program` is relative to the caller's working directory; an
/// empty `workingDirectory` keeps that directory. The result tells why the program could not be started.
[[nodiscard]] std::error_code StartDetached(const std::filesystem::path& program,
                                            const std::vector<std::string>& arguments,
                                            const std::filesystem::path& workingDirectory = {});

}  // namespace platform
