#include "physics/surface/phys_log.h"

#include <cstdarg>
#include <string>
#include <utility>

#include "core/util/format.h"

namespace {

thread_local PhysLogSink* currentSink = nullptr;

}  // namespace

PhysLogSink* SetPhysLogSink(PhysLogSink* sink) {
    return std::exchange(currentSink, sink);
}

void PhysLog(PhysLogLevel level, const char* format, ...) {
    if (!currentSink || !currentSink->Accepts(level)) return;
    std::va_list arguments;
    va_start(arguments, format);
    const std::string message = FormatV(format, arguments);
    va_end(arguments);
    currentSink->Write(level, format, message);
}
