#pragma once

#include <QImage>

#include "core/util/byte_reader.h"

class QPainter;

namespace lobby {

/// One of the program's bitmap resources, made into a picture.
///
/// A resource holds an information header of 40 bytes (sizes as i32) or a core header of 12 (sizes as u16), then
/// the colour table: as many entries as the header's count of used colours or, when that is 0, 2, 16 or 256 for
/// images of 1, 4 or 8 bits and none above. Then the rows, bottom row first, each padded to four bytes. A 32-bit
/// pixel's fourth byte is its coverage, premultiplied.
class CDibBitmap {
public:
    /// False when there is no resource of that name, and as for `LoadFromBytes`.
    bool LoadFromResource(const QString& name);

    /// The bytes of a bitmap resource. False, and nothing to draw, for a negative width or height. False after the
    /// box "BITMAP is NULL." when the bytes make no picture.
    bool LoadFromBytes(ByteSpan resource);

    bool IsLoaded() const { return !image_.isNull(); }
    QSize Size() const { return image_.size(); }
    const QImage& Image() const { return image_; }

    /// Unscaled. A target smaller than the source shows the source's middle.
    void DrawBitmap(QPainter& painter, const QRect& target) const { DrawBitmap(painter, target, image_.rect()); }
    void DrawBitmap(QPainter& painter, const QRect& target, const QRect& source) const;

private:
    QImage image_;
};

}  // namespace lobby
