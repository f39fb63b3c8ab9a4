#pragma once

#include <gtest/gtest.h>

#include "core/util/math.h"

namespace test {

/// For EXPECT_TRUE.
inline testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    if (Length(actual - expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it is (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

}  // namespace test
