#include "platform/audio/spatial.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

/// The share of a source straight to one side that the far ear loses.
constexpr float kHeadShadow = 0.8F;
constexpr float kTinyLength = 1e-6F;

float Length(const Vector& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float DistanceGain(float distance, const DistanceRange& range) {
    const float minimum = range.minimum > 0 ? range.minimum : DistanceRange{}.minimum;
    return minimum / std::max(minimum, std::min(distance, range.maximum));
}

}  // namespace

void Ears::MoveTo(const Listener& listener) {
    position_ = listener.position;

    const Vector& t = listener.top;
    const Vector& f = listener.front;
    const Vector right{t.y * f.z - t.z * f.y, t.z * f.x - t.x * f.z, t.x * f.y - t.y * f.x};
    const float length = Length(right);
    if (std::isfinite(length) && length > kTinyLength) right_ = {right.x / length, right.y / length, right.z / length};
}

Stereo Ears::Gains(const Vector& source, const DistanceRange& range) const {
    const Vector offset{source.x - position_.x, source.y - position_.y, source.z - position_.z};
    const float distance = Length(offset);
    const float gain = DistanceGain(distance, range);
    if (!std::isfinite(distance) || !std::isfinite(gain)) return {};

    const float sideways = offset.x * right_.x + offset.y * right_.y + offset.z * right_.z;
    const float side = distance > kTinyLength ? sideways / distance : 0;
    return {gain * (1 - kHeadShadow * std::max(side, 0.0F)), gain * (1 + kHeadShadow * std::min(side, 0.0F))};
}

}  // namespace audio
