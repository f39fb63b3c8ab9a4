#include "platform/os/debug_output.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

std::mutex gSinkMutex;

DebugSink& Sink() {
    static auto* const sink = new DebugSink;  // Never destroyed: destructors of statics still write.
    return *sink;
}

}  // namespace

void DebugOutput(std::string_view text) {
    static const bool toStandardError = std::getenv("ZYN_DEBUG") != nullptr;
    const std::scoped_lock lock(gSinkMutex);
    if (Sink()) {
        Sink()(text);
    } else if (toStandardError) {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
}

void SetDebugSink(DebugSink sink) {
    const std::scoped_lock lock(gSinkMutex);
    Sink() = std::move(sink);
}

}  // namespace platform
