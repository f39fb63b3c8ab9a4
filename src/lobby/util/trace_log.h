#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace lobby {

/// Where the session's traces go. As it starts out it writes nothing; a developer switches it on.
struct TraceLog {
    std::array<std::FILE*, 8> streams{};  ///< By level.
    std::string prefix;
    bool addProcessId = false;
    bool echoUrgentToStandardOutput = false;  ///< Levels 0 to 3.
    bool echoToStandardError = false;
    bool debugOutputForStandardOutput = false;

    /// Writes date, time, prefix and the message, which is cut at 1024 bytes.
    [[gnu::format(printf, 3, 4)]] void log(int level, const char* format, ...) const;
};

inline TraceLog traceLog;

}  // namespace lobby
