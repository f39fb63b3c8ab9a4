#pragma once

#include <QPushButton>

#include "lobby/dialogs/skin/dib_bitmap.h"

namespace lobby {

/// A push button made of four bitmaps, with its caption drawn over them.
class CSkinButton final : public QPushButton {
public:
    explicit CSkinButton(QWidget* parent);

    /// Loads the faces `baseName` + "_UP", "_DN", "_DS" and "_MO", and takes the size of the first, which alone is
    /// required.
    bool LoadSkin(const QString& baseName);

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

private:
    const CDibBitmap& Face() const;
    void DrawCaption(QPainter& painter) const;

    CDibBitmap normal_;
    CDibBitmap pressed_;
    CDibBitmap disabled_;
    CDibBitmap hovered_;
};

}  // namespace lobby
