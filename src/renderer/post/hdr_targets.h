#pragma once

#include <array>
#include <optional>

#include "platform/gfx/texture.h"

/// The render targets of `HdrPipeline`. "Quarter" and "eighth" are of the back buffer cropped to multiples of 8.
/// Those with a border keep one black texel all round, so that wide kernels find black beyond the picture.
struct HdrTargets {
    static constexpr int kMaxStarLines = 8;
    static constexpr int kFirstStarLine = 4;

    /// All or nothing. What is read before it is first drawn into starts black.
    static std::optional<HdrTargets> Create(int backWidth, int backHeight, gfx::Format hdrFormat,
                                            gfx::Format lumFormat);

    gfx::Rect crop;  ///< The middle of the scene, from which the smaller pictures are made.

    gfx::TexturePtr sceneTex;
    gfx::TexturePtr sceneQuarterTex;
    gfx::TexturePtr brightTex, starSourceTex;  ///< Quarter, with a border.
    gfx::TexturePtr bloomSourceTex;            ///< Eighth, with a border.
    gfx::TexturePtr adaptedLumTex, prevAdaptedLumTex;
    std::array<gfx::TexturePtr, 4> lumTex;    ///< Squares of 1, 4, 16 and 64 texels.
    std::array<gfx::TexturePtr, 3> bloomTex;  ///< Eighth: the finished bloom, then two with a border to work in.
    /// Quarter: the finished star first. The others are spare: the lines work in `starRows`.
    std::array<gfx::TexturePtr, kFirstStarLine + kMaxStarLines> starTex;
    /// Rows of as many quarter pictures as a star has lines at most, side by side: each line works in its slot.
    std::array<gfx::TexturePtr, 2> starRows;
};
