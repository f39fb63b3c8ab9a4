#pragma once

#include <cstdarg>

#include "core/util/format.h"
#include "media/file/uv_file.h"

enum class UvsoundLogLevel { Off = 0, Errors = 1, Details = 2 };

/// Raise it to follow the groups in the debug output.
inline constexpr UvsoundLogLevel kUvsoundLogLevel = UvsoundLogLevel::Off;

[[gnu::format(printf, 2, 3)]] inline void UvsoundLog(UvsoundLogLevel level, const char* format, ...) {
    if (kUvsoundLogLevel < level) return;
    va_list values;
    va_start(values, format);
    UvDebugPrintf("%s", FormatV(format, values).c_str());
    va_end(values);
}
