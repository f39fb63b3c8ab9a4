#include "core/util/debug.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

#include "core/util/format.h"
#include "platform/os/debug_output.h"
#include "platform/text/encoding.h"

namespace {

constexpr std::size_t kDebugOutputMaxBytes = 2047;

std::recursive_mutex gHandlerMutex;
std::atomic<bool> gStopRequested;

FatalStopHandler& Handler() {
    static auto* const handler = new FatalStopHandler;  // Never destroyed: destructors of statics can still fail.
    return *handler;
}

/// Messages quote names from files and peers, which may hold any byte.
std::string AsOneUtf8Line(std::string_view message) {
    std::u16string line = platform::Utf8ToUtf16(TrimBlanks(message));
    std::ranges::replace_if(
        line, [](char16_t c) { return c < u' '; }, u' ');
    return platform::Utf16ToUtf8(line);
}

}  // namespace

void FatalStop(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string message = AsOneUtf8Line(FormatV(format, arguments));
    va_end(arguments);

    const std::scoped_lock lock(gHandlerMutex);
    std::fprintf(stderr, "%s\n", message.c_str());
    gStopRequested = true;
    if (Handler()) Handler()(message);
}

bool FatalStopRequested() {
    return gStopRequested;
}

void SetFatalStopHandler(FatalStopHandler handler) {
    const std::scoped_lock lock(gHandlerMutex);
    Handler() = std::move(handler);
}

void DebugOutputF(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatV(format, arguments);
    va_end(arguments);
    platform::DebugOutput(std::string_view(text).substr(0, kDebugOutputMaxBytes));
}
