#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/util/allocator.h"

/// The volume or the pan of a track along its timeline, in frames. What would need more than 16 points is ignored.
///
/// The points live in the hooks' memory, as the track does; adding one throws `std::bad_alloc` when there is none.
class GsdEnvelope {
public:
    static constexpr std::size_t kMaxPoints = 16;

    /// `neutral` is the value of an envelope without points.
    explicit GsdEnvelope(float neutral) : neutral_(neutral) {}

    /// Holds `value` from `frame` on.
    void AddLevel(std::int64_t frame, float value);
    /// Holds the last value up to `frame`, then moves to `target` in a straight line.
    void AddRamp(std::int64_t frame, std::int64_t length, float target);

    float ValueAt(std::int64_t frame) const;

private:
    struct Point {
        std::int64_t start;
        std::optional<std::int64_t> end;  ///< None: it holds on.
        float startValue;
        float endValue;

        bool IsOverAt(std::int64_t frame) const { return end && *end <= frame; }
    };

    float LastValue() const { return points_.empty() ? neutral_ : points_.back().endValue; }
    const Point* FindPoint(std::int64_t frame) const;

    float neutral_;
    common::HookVector<Point> points_;
};
