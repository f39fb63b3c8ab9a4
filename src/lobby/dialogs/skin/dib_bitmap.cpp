#include "lobby/dialogs/skin/dib_bitmap.h"

#include <QPainter>

#include "lobby/dialogs/skin/artwork.h"

namespace lobby {

bool CDibBitmap::LoadFromResource(const QString& name) {
    image_ = DrawNamedBitmap(name);
    return IsLoaded();
}

void CDibBitmap::DrawBitmap(QPainter& painter, const QRect& target, const QRect& source) const {
    const QSize visible = target.size().boundedTo(source.size());
    const QSize hidden = source.size() - visible;
    const QPoint corner = source.topLeft() + QPoint(hidden.width() / 2, hidden.height() / 2);
    painter.drawImage(target.topLeft(), image_, QRect(corner, visible));
}

}  // namespace lobby
