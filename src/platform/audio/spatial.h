#pragma once

#include "platform/audio/pcm_format.h"

namespace audio {

/// Left-handed: +x is to the right of a listener who faces +z with +y up.
struct Vector {
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const Vector&) const = default;
};

/// `front` and `top` need be neither of unit length nor perpendicular.
struct Listener {
    Vector position;
    Vector front{0, 0, 1};
    Vector top{0, 1, 0};
};

/// A source is at full level up to `minimum`, falls off as minimum / distance, and holds its level beyond `maximum`.
struct DistanceRange {
    float minimum = 1;  ///< Counts as 1 unless positive.
    float maximum = 1e9F;
};

/// A listener reduced to what placing a source needs.
class Ears {
public:
    /// Where front and top give no sideways axis (looking straight down), the previous one is kept.
    void MoveTo(const Listener& listener);

    /// The near ear hears the distance gain; the far ear less, the further the source lies to the side.
    Stereo Gains(const Vector& source, const DistanceRange& range) const;

private:
    Vector position_;
    Vector right_{1, 0, 0};
};

}  // namespace audio
