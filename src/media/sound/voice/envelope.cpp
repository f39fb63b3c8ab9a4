#include "media/sound/voice/envelope.h"

#include <algorithm>

void GsdEnvelope::AddLevel(std::int64_t frame, float value) {
    if (points_.size() < kMaxPoints) points_.push_back({frame, std::nullopt, value, value});
}

void GsdEnvelope::AddRamp(std::int64_t frame, std::int64_t length, float target) {
    const float previous = LastValue();
    common::HookVector<Point> points = points_;
    if (points.empty()) {
        if (frame > 0) points.push_back({0, frame, neutral_, neutral_});
    } else if (const auto lastEnd = points.back().end) {
        points.push_back({*lastEnd, frame, previous, previous});
    } else if (points.back().start == frame) {
        points.pop_back();
    } else {
        points.back().end = frame;
    }
    points.push_back({frame, frame + length, previous, target});
    if (points.size() <= kMaxPoints) points_ = std::move(points);
}

const GsdEnvelope::Point* GsdEnvelope::FindPoint(std::int64_t frame) const {
    if (points_.empty() || frame < points_.front().start || points_.back().IsOverAt(frame)) return nullptr;
    const auto latest =
        std::find_if(points_.rbegin(), points_.rend(), [&](const Point& p) { return p.start <= frame; });
    // In a gap between two points, the first point of all speaks.
    return latest->IsOverAt(frame) ? &points_.front() : &*latest;
}

float GsdEnvelope::ValueAt(std::int64_t frame) const {
    const Point* point = FindPoint(frame);
    if (!point) return LastValue();
    if (!point->end || point->IsOverAt(frame)) return point->endValue;
    const float share = static_cast<float>(frame - point->start) / static_cast<float>(*point->end - point->start);
    return point->startValue + (point->endValue - point->startValue) * share;
}
