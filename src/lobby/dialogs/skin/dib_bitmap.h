#pragma once

#include <QImage>

class QPainter;

namespace lobby {

/// One of the program's built-in bitmaps.
class CDibBitmap {
public:
    /// False when there is none of that name.
    bool LoadFromResource(const QString& name);

    bool IsLoaded() const { return !image_.isNull(); }
    QSize Size() const { return image_.size(); }

    /// Unscaled. A target smaller than the source shows the source's middle.
    void DrawBitmap(QPainter& painter, const QRect& target) const { DrawBitmap(painter, target, image_.rect()); }
    void DrawBitmap(QPainter& painter, const QRect& target, const QRect& source) const;

private:
    QImage image_;
};

}  // namespace lobby
