#pragma once

#include <algorithm>

#include "core/util/math.h"

/// `value` within -limit..limit.
inline float ClampSymmetric(float value, float limit) {
    return std::max(-limit, std::min(value, limit));
}

/// The point nearest to `point` of a box about the origin.
inline Vec3 ClampToBox(const Vec3& point, const Vec3& halfSides) {
    return {ClampSymmetric(point.x, halfSides.x), ClampSymmetric(point.y, halfSides.y),
            ClampSymmetric(point.z, halfSides.z)};
}

/// A stretch of a line, given from its middle.
struct CenteredSegment {
    Vec3 center;
    Vec3 direction;  ///< Of unit length.
    float halfLength;

    Vec3 At(float t) const { return center + direction * ClampSymmetric(t, halfLength); }
    Vec3 NearestTo(const Vec3& point) const { return At(Dot(point - center, direction)); }
};

struct ClosestPoints {
    Vec3 onFirst;
    Vec3 onSecond;
};

inline ClosestPoints ClosestSegmentPoints(const CenteredSegment& first, const CenteredSegment& second) {
    const Vec3 between = second.center - first.center;
    const float cosine = Dot(first.direction, second.direction);
    const float sineSquared = 1.0f - cosine * cosine;
    // Where the first line comes closest to the second. For parallel lines any place does.
    const float t =
        sineSquared > 1e-7f ? Dot(between, first.direction - second.direction * cosine) / sineSquared : 0.0f;

    // The ends may have cut either point short, so each is taken once more from the other.
    const Vec3 onSecond = second.NearestTo(first.At(t));
    return {first.NearestTo(onSecond), onSecond};
}

/// Where the two lines through the segments come closest, past the segments' ends if need be. Lines so near parallel
/// that rounding would decide the place take the segments' own closest points instead, so that nearly parallel edges
/// do not put a point far from both.
inline ClosestPoints ClosestLinePoints(const CenteredSegment& first, const CenteredSegment& second) {
    const Vec3 between = second.center - first.center;
    const float cosine = Dot(first.direction, second.direction);
    const float sineSquared = 1.0f - cosine * cosine;
    if (!(sineSquared > 1e-7f)) return ClosestSegmentPoints(first, second);
    const float along1 = Dot(between, first.direction);
    const float along2 = Dot(between, second.direction);
    const float t1 = (along1 - cosine * along2) / sineSquared;
    const float t2 = (cosine * along1 - along2) / sineSquared;
    return {first.center + first.direction * t1, second.center + second.direction * t2};
}
