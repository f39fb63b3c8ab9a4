#pragma once

#include <cstddef>
#include <string>

#include "physics/surface/phys_log.h"

/// The report of one surface build. While it lives it collects the `PhysLog` messages of its thread.
class SurfaceLog final : public PhysLogSink {
public:
    /// Messages that would take the text beyond this many bytes are lost, and so is everything after them.
    static constexpr std::size_t kMaxSize = 10 * 1024 * 1024;
    /// A longer message keeps its first this many bytes of code page 932, and no half character.
    static constexpr std::size_t kMaxMessageSize = 511;

    /// Shifts the messages of a nested stage one tab to the right for as long as it lives.
    class Indent {
    public:
        Indent();
        ~Indent();
        Indent(const Indent&) = delete;
        Indent& operator=(const Indent&) = delete;
    };

    /// Each detail says how many of its three levels are kept, from 0 to 3.
    SurfaceLog(int progressDetail, int debugDetail);
    ~SurfaceLog() override;
    SurfaceLog(const SurfaceLog&) = delete;
    SurfaceLog& operator=(const SurfaceLog&) = delete;

    bool Accepts(PhysLogLevel level) const override;
    void Write(PhysLogLevel level, std::string_view format, std::string_view message) override;

    /// UTF-8.
    const std::string& Text() const { return text_; }

private:
    int progressDetail_;
    int debugDetail_;
    PhysLogSink* previousSink_;
    bool atLineStart_ = false;
    bool full_ = false;
    std::string text_;
};
