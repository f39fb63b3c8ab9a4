#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "content/lettering/lettering.h"
#include "platform/text/encoding.h"
#include "platform/window/glyph.h"

namespace content {
namespace {

/// Samples along a pixel's edge. Odd, so that one lies at the pixel's centre.
constexpr int kSamples = 3;
constexpr int kMarginPixels = 8;
constexpr int kMargin = kMarginPixels * kSamples;
constexpr float kFar = 1e6f;

struct Grid {
    int width = 0, height = 0;
    std::vector<float> values;

    bool Holds(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    float& At(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
};

/// How much of each sample the line covers, with a margin all round.
Grid Rasterize(std::string_view text, int height) {
    const int cell = height + 2 * kMargin;
    std::vector<platform::Glyph> glyphs;
    Grid grid{.width = 2 * kMargin, .height = cell};
    for (const char16_t character : platform::Utf8ToUtf16(text)) {
        glyphs.push_back(platform::RasterizeGlyph(character, {.height = height, .bold = true}, cell, height + kMargin));
        grid.width += glyphs.back().advance;
    }
    grid.values.resize(static_cast<std::size_t>(grid.width) * grid.height);

    int pen = kMargin;
    for (const platform::Glyph& glyph : glyphs) {
        const int left = pen - (cell / 2 - glyph.advance / 2);
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                if (grid.Holds(left + x, kMargin + y))
                    grid.At(left + x, kMargin + y) += static_cast<float>(glyph.coverage[y * glyph.width + x]) / 255;
            }
        }
        pen += glyph.advance;
    }
    return grid;
}

/// Lets each sample take the way through a neighbour that the sweep has passed, if that is shorter.
void Sweep(Grid& grid, int direction) {
    const int count = grid.width * grid.height;
    for (int step = 0; step < count; ++step) {
        const int index = direction > 0 ? step : count - 1 - step;
        const int x = index % grid.width, y = index / grid.width;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {1, 1}, {0, 1}, {-1, 1}}) {
            const int fromX = x - dx * direction, fromY = y - dy * direction;
            const float length = dx != 0 && dy != 0 ? std::numbers::sqrt2_v<float> : 1;
            if (grid.Holds(fromX, fromY)) grid.At(x, y) = std::min(grid.At(x, y), grid.At(fromX, fromY) + length);
        }
    }
}

/// For samples outside the ink, or with `inward` inside it: how far they are from its edge. At most 0 for the rest.
Grid DistancesToEdge(Grid grid, bool inward) {
    for (float& value : grid.values) {
        const float covered = inward ? 1 - value : value;
        value = covered > 0 ? 0.5f - covered : kFar;
    }
    Sweep(grid, 1);
    Sweep(grid, -1);
    return grid;
}

Grid SignedDistances(const Grid& coverage) {
    Grid distances = DistancesToEdge(coverage, false);
    const Grid depths = DistancesToEdge(coverage, true);
    for (std::size_t i = 0; i < distances.values.size(); ++i) {
        if (depths.values[i] > 0) distances.values[i] = -depths.values[i];
    }
    return distances;
}

}  // namespace

Shape Text(std::string_view text, Point anchor, float height, Align align) {
    const auto grid = std::make_shared<Grid>(SignedDistances(Rasterize(text, static_cast<int>(height * kSamples))));
    const float width = static_cast<float>(grid->width - 2 * kMargin) / kSamples;
    const Point topLeft{std::round(LeftEdge(anchor, width, align)), std::round(anchor.y - height / 2)};
    const auto distance = [grid, topLeft](Point p) {
        const int x = static_cast<int>(std::floor((p.x - topLeft.x) * kSamples)) + kMargin;
        const int y = static_cast<int>(std::floor((p.y - topLeft.y) * kSamples)) + kMargin;
        return grid->Holds(x, y) ? grid->At(x, y) / kSamples : kFar;
    };
    return {distance, {topLeft.x - 1, topLeft.y - 1}, {topLeft.x + width + 1, topLeft.y + height + 2}};
}

}  // namespace content
