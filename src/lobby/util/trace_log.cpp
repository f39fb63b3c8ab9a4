#include "lobby/util/trace_log.h"

#include "core/util/format.h"
#include "lobby/util/local_time.h"
#include "platform/os/debug_output.h"
#include "platform/os/process.h"

namespace lobby {
namespace {

constexpr std::size_t kMaxMessageBytes = 1024;
constexpr int kLastUrgentLevel = 3;

}  // namespace

void TraceLog::log(int level, const char* format, ...) const {
    va_list arguments;
    va_start(arguments, format);
    const std::string message = FormatV(format, arguments).substr(0, kMaxMessageBytes);
    va_end(arguments);

    const std::string process = addProcessId ? Format("[%d]", platform::ProcessId()) : "";
    const std::string line = LocalTimeText("%m/%d/%y %H:%M:%S ") + prefix + process + ": " + message;

    std::FILE* stream = streams[static_cast<std::size_t>(level) % streams.size()];
    if (stream == stdout && debugOutputForStandardOutput) {
        platform::DebugOutput(line);
    } else if (stream != nullptr) {
        std::fputs(line.c_str(), stream);
    }
    if (echoUrgentToStandardOutput && level <= kLastUrgentLevel) std::fputs(line.c_str(), stdout);
    if (echoToStandardError) std::fputs(line.c_str(), stderr);
}

}  // namespace lobby
