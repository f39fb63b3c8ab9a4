#pragma once

#include <string_view>

/// What kind of message is logged. The two series of three go from coarse to fine.
enum class PhysLogLevel : int {
    Error = 0,
    Warning = 1,
    Section = 2,
    Progress = 3,
    ProgressDetail = 4,
    ProgressTrace = 5,
    Debug = 6,
    DebugDetail = 7,
    DebugTrace = 8,
};

/// Receives the messages of `PhysLog`.
class PhysLogSink {
public:
    virtual ~PhysLogSink() = default;

    /// Asked first, so that a message nobody wants is never formatted.
    virtual bool Accepts(PhysLogLevel level) const = 0;
    /// `message` is `format` with its arguments filled in.
    virtual void Write(PhysLogLevel level, std::string_view format, std::string_view message) = 0;
};

/// Sends the calling thread's messages to `sink` (null: nowhere) and returns the sink that had them before.
PhysLogSink* SetPhysLogSink(PhysLogSink* sink);

/// The one message outlet of the physics engine and the surface builder. Shows nothing without a sink.
[[gnu::format(printf, 2, 3)]] void PhysLog(PhysLogLevel level, const char* format, ...);
