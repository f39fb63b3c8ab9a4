#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

/// The frame that a time falls in: the time truncated toward zero.
inline std::int64_t AgsFrameOf(float time) {
    constexpr float kBeyondEveryFrame = 1e12f;
    return time > -kBeyondEveryFrame ? static_cast<std::int64_t>(std::min(time, kBeyondEveryFrame))
                                     : static_cast<std::int64_t>(-kBeyondEveryFrame);
}

/// The frames in which a layer is there.
struct AgsFrameRange {
    int start = -1, end = -1;  ///< A negative start means always.

    bool Covers(float time) const {
        const std::int64_t frame = AgsFrameOf(time);
        return start < 0 || (start <= frame && frame < end);
    }
};

/// Finds the record for a time among records that are sorted by `start` and last until `end`.
/// It searches again only when the time leaves the record found last.
template <typename Record>
class AgsTimeline {
public:
    AgsTimeline() = default;
    explicit AgsTimeline(const common::HookVector<Record>& records) : records_(records) {}

    bool IsEmpty() const { return records_.empty(); }

    /// Null when no record covers the time. Time 0 always finds the first.
    const Record* Find(float time) {
        if (records_.empty()) return nullptr;
        if (time == 0.0f) return last_ = &records_.front();
        if (!IsSearchable()) return nullptr;

        const std::int64_t frame = AgsFrameOf(time);
        if (last_ && Covers(*last_, frame)) return last_;
        const auto after = std::ranges::upper_bound(records_, frame, {}, &Record::start);
        if (after == records_.begin() || !Covers(after[-1], frame)) return nullptr;
        return last_ = &after[-1];
    }

    /// In a gap, and before or past all records, this gives the first one.
    const Record* FindOrFirst(float time) {
        const Record* found = Find(time);
        return found || !IsSearchable() ? found : &records_.front();
    }

private:
    static constexpr std::size_t kTooManyRecords = 32767;

    static bool Covers(const Record& record, std::int64_t frame) { return record.start <= frame && frame < record.end; }
    bool IsSearchable() const { return !records_.empty() && records_.size() < kTooManyRecords; }

    std::span<const Record> records_;
    const Record* last_ = nullptr;
};
