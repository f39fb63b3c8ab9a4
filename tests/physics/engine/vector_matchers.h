#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "core/util/math.h"

inline void PrintTo(const Vec3& v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

inline auto IsNear(const Vec3& expected, float tolerance = 1e-4f) {
    return testing::AllOf(testing::Field(&Vec3::x, testing::FloatNear(expected.x, tolerance)),
                          testing::Field(&Vec3::y, testing::FloatNear(expected.y, tolerance)),
                          testing::Field(&Vec3::z, testing::FloatNear(expected.z, tolerance)));
}
