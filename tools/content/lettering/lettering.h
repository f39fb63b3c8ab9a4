#pragma once

#include <string_view>

#include "content/paint/shapes.h"

// Words as shapes, which can be filled, outlined and shadowed like any other. A line is centred on the height of its
// anchor, and `height` is in pixels.

namespace content {

/// Which part of a line lies at its anchor.
enum class Align { Left, Centre, Right };

/// One line of UTF-8 text in the game's Japanese font, bold. It can be grown or blurred by up to 8 pixels.
Shape Text(std::string_view text, Point anchor, float height, Align align = Align::Centre);

/// One line in the game's own upright display letters: figures, spaces, ':', '!' and the capitals that it needs.
/// Throws `std::out_of_range` for any other character.
Shape Headline(std::string_view text, Point anchor, float height, Align align = Align::Centre);

inline float LeftEdge(Point anchor, float width, Align align) {
    return anchor.x - (align == Align::Left ? 0 : align == Align::Centre ? width / 2 : width);
}

}  // namespace content
