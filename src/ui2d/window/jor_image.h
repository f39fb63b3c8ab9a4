#pragma once

#include <array>
#include <span>
#include <string_view>

#include "ui2d/draw/yat_sprite.h"
#include "ui2d/window/jor_geometry.h"

/// Names a rectangle of an image file.
struct JorImageRecord {
    static constexpr int kWholeImage = -1;

    std::string_view name;  ///< A stored path; empty for no image.
    int x = kWholeImage, y = 0, width = 0, height = 0;
};

/// A loaded image record.
struct JorImage {
    /// A name that ends in ".AGS" gives an animation, any other a texture.
    static JorImage Load(const JorImageRecord& record);
    static JorImage LoadTexture(const JorImageRecord& record);

    yatTexelRect source{.x = JorImageRecord::kWholeImage};
    yatSpritePtr sprite;
};

/// Up to 3 x 3 chips that fill a rectangle: the corners keep their size, the edges and the centre stretch.
struct JorTexMap {
    static constexpr int kMaxChipsAcross = 3;

    bool bSet = false;
    int iCols = 0, iRows = 0;
    std::array<JorImage, kMaxChipsAcross * kMaxChipsAcross> chips;  ///< Row by row, `iCols` to a row.
};

/// What an image's texels are multiplied by.
struct JorTint {
    gfx::Color colour{1, 1, 1, 1};
    float brightness = 1.0f;  ///< On red, green and blue.
    float alpha = 1.0f;
};

/// Queues an image at the top left of `screenRect`, at the rectangle's size or else its own.
/// Only a part of an image can be turned, by `angle` radians about its centre.
void DrawPartImage(const JorImage& image, const JorRect& screenRect, const JorTint& tint, bool stretch,
                   float angle = 0.0f);
