#include "physics/surface/surface_log.h"

#include "platform/text/encoding.h"

namespace {

thread_local std::size_t nestingDepth = 0;

std::string_view Banner(PhysLogLevel level) {
    switch (level) {
        case PhysLogLevel::Error: return "!!!!!!!!!! Error !!!!!!!!!!\n";
        case PhysLogLevel::Warning: return "!!!!! Warning !!!!!\n";
        case PhysLogLevel::Section: return "\n----------------------------------------\n";
        default: return "";
    }
}

/// UTF-8 is never shorter than code page 932, so a short text needs no conversion.
std::string_view Shortened(std::string_view message, std::string& storage) {
    if (message.size() <= SurfaceLog::kMaxMessageSize) return message;
    storage = platform::Cp932ToUtf8(platform::Cp932Prefix(platform::Utf8ToCp932(message), SurfaceLog::kMaxMessageSize));
    return storage;
}

int StepsAbove(PhysLogLevel level, PhysLogLevel base) {
    return static_cast<int>(level) - static_cast<int>(base);
}

}  // namespace

SurfaceLog::Indent::Indent() {
    ++nestingDepth;
}

SurfaceLog::Indent::~Indent() {
    --nestingDepth;
}

SurfaceLog::SurfaceLog(int progressDetail, int debugDetail)
    : progressDetail_(progressDetail), debugDetail_(debugDetail), previousSink_(SetPhysLogSink(this)) {}

SurfaceLog::~SurfaceLog() {
    SetPhysLogSink(previousSink_);
}

bool SurfaceLog::Accepts(PhysLogLevel level) const {
    if (full_) return false;
    if (level >= PhysLogLevel::Debug) return StepsAbove(level, PhysLogLevel::Debug) < debugDetail_;
    if (level >= PhysLogLevel::Progress) return StepsAbove(level, PhysLogLevel::Progress) < progressDetail_;
    return true;
}

void SurfaceLog::Write(PhysLogLevel level, std::string_view format, std::string_view message) {
    std::string entry(Banner(level));
    if (atLineStart_) entry.append(nestingDepth, '\t');
    std::string shortened;
    entry += Shortened(message, shortened);
    if (level == PhysLogLevel::Section) entry += "----------------------------------------\n\n";
    // Decided by the text the message was made from: a line feed inside an argument does not start a line.
    atLineStart_ = format.find('\n') != std::string_view::npos;

    full_ = full_ || text_.size() + entry.size() > kMaxSize;
    if (!full_) text_ += entry;
}
