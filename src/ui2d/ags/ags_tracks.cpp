#include "ui2d/ags/ags_tracks.h"

#include <utility>

#include "core/util/math.h"

namespace {

const AgsTrack* PlayedTrack(const AgsLayer& layer) {
    return layer.tracks.empty() ? nullptr : &layer.tracks.front();
}

AgsTimeline<AgsSegment> ChannelOf(const AgsLayer& layer, common::HookVector<AgsSegment> AgsChannelBlock::*channel) {
    const AgsTrack* track = PlayedTrack(layer);
    if (!track || track->blocks.empty()) return {};
    return AgsTimeline(track->blocks.front().*channel);
}

AgsBaseRecord BaseOf(const AgsAnimation& animation, const AgsLayer& layer) {
    const AgsTrack* track = PlayedTrack(layer);
    return track ? animation.baseRecords[track->baseRecord] : AgsBaseRecord{};
}

template <typename Value>
Value EntryOr(const common::HookVector<Value>& table, std::int32_t index, const Value& fallback) {
    return index < 0 ? fallback : table[index];
}

// Numbers and vectors mix as they stand; points and colours component by component.
using ::Mix;

AgsPoint Mix(AgsPoint a, AgsPoint b, float u) {
    return {Mix(a.x, b.x, u), Mix(a.y, b.y, u)};
}

gfx::Color Mix(const gfx::Color& a, const gfx::Color& b, float u) {
    return {Mix(a.r, b.r, u), Mix(a.g, b.g, u), Mix(a.b, b.b, u), Mix(a.a, b.a, u)};
}

/// (1 - u)^3 a + 3 (1 - u)^2 u c1 + 3 (1 - u) u^2 c2 + u^3 b
float Bezier(float a, float c1, float c2, float b, float u) {
    const float v = 1.0f - u;
    return v * v * v * a + 3.0f * v * v * u * c1 + 3.0f * v * u * u * c2 + u * u * u * b;
}

bool IsConstant(const AgsSegment& segment) {
    return segment.from == segment.to || segment.start == segment.end;
}

/// 0 at the segment's start and 1 at its end; not clamped.
float Progress(const AgsSegment& segment, float time) {
    const float start = static_cast<float>(segment.start);
    return (time - start) / (static_cast<float>(segment.end) - start);
}

template <typename Value>
Value LinearValue(const common::HookVector<Value>& table, const AgsSegment* segment, float time,
                  const Value& fallback) {
    if (!segment) return fallback;
    if (IsConstant(*segment)) return table[segment->to];
    return Mix(table[segment->from], table[segment->to], Progress(*segment, time));
}

AgsPoint CurveValue(const common::HookVector<AgsPoint>& points, const AgsSegment* segment, float time,
                    AgsPoint fallback) {
    if (!segment || IsConstant(*segment) || segment->curve == AgsCurve::Linear) {
        return LinearValue(points, segment, time, fallback);
    }
    if (segment->curve != AgsCurve::Bezier) return fallback;

    const AgsPoint a = points[segment->from], b = points[segment->to];
    const AgsPoint c1 = points[segment->control1], c2 = points[segment->control2];
    const float u = Progress(*segment, time);
    return {Bezier(a.x, c1.x, c2.x, b.x, u), Bezier(a.y, c1.y, c2.y, b.y, u)};
}

}  // namespace

Mat4 AgsComposeTransform(const Vec3& scale, const Vec3& rotation, const Vec3& position) {
    Mat4 matrix = Mat4::Scaling(scale);
    if (rotation.x != 0.0f) matrix = matrix * Mat4::RotationX(rotation.x);
    if (rotation.y != 0.0f) matrix = matrix * Mat4::RotationY(rotation.y);
    if (rotation.z != 0.0f) matrix = matrix * Mat4::RotationZ(rotation.z);
    matrix[3] = Vec4::From(position, 1);
    return matrix;
}

AgsTransformTrack::AgsTransformTrack(const AgsAnimation& animation, const AgsLayer& layer)
    : animation_(&animation),
      position_(ChannelOf(layer, &AgsChannelBlock::position)),
      rotation_(ChannelOf(layer, &AgsChannelBlock::rotation)),
      scale_(ChannelOf(layer, &AgsChannelBlock::scale)) {
    const AgsBaseRecord base = BaseOf(animation, layer);
    basePosition_ = EntryOr(animation.points, base.position, {0, 0});
    baseScale_ = EntryOr(animation.scales, base.scale, {1, 1});
    baseRotation_ = EntryOr(animation.rotations, base.rotation, {0, 0, 0});
    Compose(baseScale_, baseRotation_, basePosition_);
}

bool AgsTransformTrack::SetTime(float time) {
    if (!IsAnimated() || std::exchange(time_, time) == time) return false;
    Compose(LinearValue(animation_->scales, scale_.FindOrFirst(time), time, baseScale_),
            LinearValue(animation_->rotations, rotation_.FindOrFirst(time), time, baseRotation_),
            CurveValue(animation_->points, position_.FindOrFirst(time), time, basePosition_));
    return true;
}

void AgsTransformTrack::Compose(AgsPoint scale, const Vec3& rotation, AgsPoint position) {
    matrix_ = AgsComposeTransform({scale.x, scale.y, 1}, rotation, {position.x, position.y, 0});
}

AgsColourTrack::AgsColourTrack(const AgsAnimation& animation, const AgsLayer& layer)
    : animation_(&animation),
      track_(PlayedTrack(layer)),
      segments_(ChannelOf(layer, &AgsChannelBlock::colour)),
      value_(EntryOr(animation.colours, BaseOf(animation, layer).colour, {1, 1, 1, 1})) {}

bool AgsColourTrack::SetTime(float time) {
    const std::int64_t frame = AgsFrameOf(time);
    if (!IsAnimated() || frame < track_->start || frame >= track_->end) return false;
    const gfx::Color value = LinearValue(animation_->colours, segments_.Find(time), time, value_);
    return std::exchange(value_, value) != value;
}

AgsPivotTrack::AgsPivotTrack(const AgsAnimation& animation, const AgsLayer& layer)
    : animation_(&animation),
      track_(PlayedTrack(layer)),
      segments_(ChannelOf(layer, &AgsChannelBlock::pivot)),
      value_(EntryOr(animation.points, BaseOf(animation, layer).pivot, {0, 0})) {}

bool AgsPivotTrack::SetTime(float time) {
    const std::int64_t frame = AgsFrameOf(time);
    if (!IsAnimated() || frame < track_->start || frame > track_->end) return false;
    const AgsPoint value = CurveValue(animation_->points, segments_.Find(time), time, value_);
    return std::exchange(value_, value) != value;
}

AgsFrameTrack::AgsFrameTrack(const AgsAnimation& animation, const AgsLayer& layer)
    : animation_(&animation), range_{layer.start, layer.end}, frames_(layer.frames), frame_(frames_.Find(0.0f)) {
    if (frame_) UpdateTexels(0.0f);
}

bool AgsFrameTrack::SetTime(float time) {
    const AgsFrame* found = range_.Covers(time) ? frames_.Find(time) : nullptr;
    if (!found || (found == frame_ && found->rectangles.empty())) return false;
    frame_ = found;
    UpdateTexels(time);
    return true;
}

void AgsFrameTrack::UpdateTexels(float time) {
    if (frame_->rectangles.empty()) {
        texelMin_ = {0, 0};
        texelMax_ = {static_cast<float>(frame_->width), static_cast<float>(frame_->height)};
        return;
    }
    const common::HookVector<AgsCorner>& corners = frame_->rectangles.front().corners;
    texelMin_ = CornerAt(corners[0], time);
    texelMax_ = CornerAt(corners[1], time);
}

AgsPoint AgsFrameTrack::CornerAt(const AgsCorner& corner, float time) const {
    const common::HookVector<AgsPoint>& points = animation_->points;
    const AgsSegment* segment = AgsTimeline(corner.segments).FindOrFirst(time);
    const AgsPoint point = LinearValue(points, segment, time, points[corner.point]);
    return {std::clamp<float>(point.x, 0, frame_->width), std::clamp<float>(point.y, 0, frame_->height)};
}

void AgsEventTrack::SetRoutines(ChangeRoutine onChange, CompareRoutine compare) {
    onChange_ = std::move(onChange);
    compare_ = std::move(compare);
}

void AgsEventTrack::SetTime(float time) {
    const AgsEvent* event = events_.Find(time);
    previousTime_ = std::exchange(time_, time);
    previousValue_ = std::exchange(value_, event ? event->value : 0);

    const bool changed = compare_ ? compare_(previousValue_, value_) : value_ != previousValue_;
    if (changed && onChange_) onChange_(value_);
}
