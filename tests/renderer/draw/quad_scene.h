#pragma once

#include <gtest/gtest.h>

#include "core/util/geometry.h"
#include "support/gfx/pictures.h"
#include "support/renderer/model_shapes.h"
#include "support/renderer/render_stage.h"

/// Where `test::QuadModel` covers the middle half of the picture in each direction.
inline constexpr Mat4 kAhead = Mat4::Translation({0, 0, 2});
inline constexpr Vec3 kForward{0, 0, 1};

constexpr Vec3 Grey(float value) {
    return {value, value, value};
}

inline testing::AssertionResult CentreIs(const gfx::Image& image, gfx::Argb rgb, int tolerance = 3) {
    return test::PixelIs(image, image.width / 2, image.height / 2, rgb, tolerance);
}

/// One of the ways in which a part reaches the screen.
struct DrawPath {
    const char* name;
    std::uint32_t shaderLevel;
    bool skinned;

    friend void PrintTo(const DrawPath& path, std::ostream* out) { *out << path.name; }
};

/// A case runs for rigid and skinned parts, lit at the vertices and lit for each pixel.
class EveryPath : public testing::TestWithParam<DrawPath> {
protected:
    bool PerPixel() const { return GetParam().shaderLevel == kShaderLevelFull; }

    AgModel* Add(AgModelImage model, const Mat4& placement = kAhead) {
        return stage.Add(GetParam().skinned ? test::WithBones(std::move(model)) : std::move(model), placement);
    }

    test::RenderStage stage{{.shaderLevel = GetParam().shaderLevel}};
};
