#pragma once

#include "ui2d/text/jor_font.h"
#include "ui2d/window/jor_part.h"

// How the text of a part is laid out.

/// With the part's text box, spacing, offsets and scroll position, and at the origin of the screen.
TextOptions PartTextOptions(const CJORWND_PARTS_TAG& part);

/// The same layout in a box so large that it limits nothing.
TextOptions Unboxed(TextOptions options);

/// Sets the font to plain text at a scale.
CJorFont& PlainFont(CJorFont& font, float scale);

/// Lays a text out in the program's font without drawing it; all zero when there is no font.
TextMetrics MeasureText(WideText text, float scale, TextOptions options);
