#include "renderer/post/hdr_targets.h"

#include "renderer/post/screen_quad.h"

std::optional<HdrTargets> HdrTargets::Create(int backWidth, int backHeight, gfx::Format hdrFormat,
                                             gfx::Format lumFormat) {
    constexpr gfx::Format kPlainFormat = gfx::Format::A8R8G8B8;
    constexpr int kQuarter = 4, kEighth = 8, kBorder = 1, kNoBorder = 0;
    const int cropWidth = backWidth - backWidth % kEighth, cropHeight = backHeight - backHeight % kEighth;

    bool complete = true;
    const auto make = [&complete](int width, int height, gfx::Format format) {
        gfx::TexturePtr target = gfx::Texture::CreateTarget(width, height, format);
        complete = complete && target;
        return target;
    };
    const auto makeReduced = [&](int divisor, int border, gfx::Format format) {
        return make(cropWidth / divisor + 2 * border, cropHeight / divisor + 2 * border, format);
    };

    const int left = (backWidth - cropWidth) / 2, top = (backHeight - cropHeight) / 2;
    HdrTargets targets{
        .crop = {left, top, left + cropWidth, top + cropHeight},
        .sceneTex = make(backWidth, backHeight, hdrFormat),
        .sceneQuarterTex = makeReduced(kQuarter, kNoBorder, hdrFormat),
        .brightTex = makeReduced(kQuarter, kBorder, kPlainFormat),
        .starSourceTex = makeReduced(kQuarter, kBorder, kPlainFormat),
        .bloomSourceTex = makeReduced(kEighth, kBorder, kPlainFormat),
        .adaptedLumTex = make(1, 1, lumFormat),
        .prevAdaptedLumTex = make(1, 1, lumFormat),
        .lumTex = {make(1, 1, lumFormat), make(4, 4, lumFormat), make(16, 16, lumFormat), make(64, 64, lumFormat)},
        .bloomTex = {makeReduced(kEighth, kNoBorder, kPlainFormat), makeReduced(kEighth, kBorder, kPlainFormat),
                     makeReduced(kEighth, kBorder, kPlainFormat)},
    };
    for (gfx::TexturePtr& star : targets.starTex) star = makeReduced(kQuarter, kNoBorder, hdrFormat);
    for (gfx::TexturePtr& row : targets.starRows) {
        row = make(cropWidth / kQuarter * kMaxStarLines, cropHeight / kQuarter, hdrFormat);
    }
    if (!complete) return std::nullopt;

    for (const gfx::TexturePtr& target : {targets.adaptedLumTex, targets.prevAdaptedLumTex, targets.bloomSourceTex,
                                          targets.brightTex, targets.starSourceTex}) {
        ClearTexture(target);
    }
    for (const gfx::TexturePtr& target : targets.bloomTex) ClearTexture(target);
    return targets;
}
