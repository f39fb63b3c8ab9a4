#include "lobby/dialogs/skin/etched_frame.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace lobby {

void DrawEtchedFrame(QPainter& painter, const QRect& area, std::optional<QColor> fill, FrameStyle style,
                     int labelWidth) {
    constexpr int kLabelIndent = 8;
    if (fill) painter.fillRect(area, *fill);

    const QPalette palette = QGuiApplication::palette();
    const bool etched = style == FrameStyle::Etched;
    // An outline covers one pixel more than its rectangle.
    const QRect outer = area.adjusted(0, 0, -2, -2);

    painter.save();
    painter.setClipRegion(QRegion(area) - QRect(area.left() + kLabelIndent, area.top(), labelWidth, 2));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette.light().color());
    painter.drawRect(etched ? outer.translated(1, 1) : outer.adjusted(1, 1, -1, -1));
    painter.setPen(etched ? palette.dark().color() : Qt::black);
    painter.drawRect(outer);
    painter.restore();
}

}  // namespace lobby
