#pragma once

#include <functional>
#include <string_view>

/// The one fatal-error routine: writes the UTF-8 message as a line to standard error, asks the program to close, and
/// **returns**. The caller goes on into its own failure path; the program then stops in its normal order, with
/// status 1. Callable from any thread.
[[gnu::format(printf, 1, 2)]] void FatalStop(const char* format, ...);

/// Whether `FatalStop` was ever called in this process.
bool FatalStopRequested();

using FatalStopHandler = std::function<void(std::string_view message)>;

/// Sets how `FatalStop` asks for the close; an empty function for not at all. The handler runs on the failing thread,
/// one call at a time, and must not block.
void SetFatalStopHandler(FatalStopHandler handler);

/// A trace that the shipped programs do not write.
[[gnu::format(printf, 1, 2)]] inline void DebugTrace(const char*, ...) {}

/// Formats at most 2047 bytes for `platform::DebugOutput`.
[[gnu::format(printf, 1, 2)]] void DebugOutputF(const char* format, ...);
