#pragma once

#include <QColor>
#include <QRect>
#include <optional>

class QPainter;

namespace lobby {

enum class FrameStyle { Etched, Black };

/// A dark line with a light one inside it, as around a group of controls. The top edge is left open for
/// `labelWidth` pixels near its left end.
void DrawEtchedFrame(QPainter& painter, const QRect& area, std::optional<QColor> fill, FrameStyle style,
                     int labelWidth = 0);

}  // namespace lobby
