#pragma once

#include <gmock/gmock.h>

#include "physics/scene/scene_files.h"

class SceneTest : public testing::Test, public TestStage {
protected:
    content::ZwsWriter file;
};

MATCHER_P2(IsWithin, tolerance, expected, "") {
    *result_listener << "(" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return Length(arg - expected) <= tolerance;
}

inline auto IsAt(float x, float y, float z, float tolerance = 1e-4f) {
    return IsWithin(tolerance, Vec3{x, y, z});
}
