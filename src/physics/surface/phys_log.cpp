#include "physics/surface/phys_log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

namespace {

thread_local PhysLogSink* currentSink = nullptr;

}  // namespace

PhysLogSink* SetPhysLogSink(PhysLogSink* sink) {
    return std::exchange(currentSink, sink);
}

void PhysLog(PhysLogLevel level, const char* format, ...) {
    if (!currentSink || !currentSink->Accepts(level)) return;
    char message[512];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    currentSink->Write(level, message);
}
