#pragma once

#include <array>

#include "ui2d/draw/yat_record.h"

/// An upright rectangle, of pixels or of texture coordinates.
struct yatBox {
    float left = 0, top = 0, right = 0, bottom = 0;
};

using yatQuad = std::array<yatVertex, 4>;

/// Left top, left bottom, right bottom, right top.
constexpr yatQuad yatMakeQuad(const yatBox& place, float z, gfx::Argb colour, const yatBox& uv = {}) {
    return {{{{place.left, place.top, z}, colour, {uv.left, uv.top}},
             {{place.left, place.bottom, z}, colour, {uv.left, uv.bottom}},
             {{place.right, place.bottom, z}, colour, {uv.right, uv.bottom}},
             {{place.right, place.top, z}, colour, {uv.right, uv.top}}}};
}
