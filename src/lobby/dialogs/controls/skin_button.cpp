#include "lobby/dialogs/controls/skin_button.h"

#include <QPainter>

namespace lobby {
namespace {

constexpr QColor kFocusColour(255, 100, 100);
constexpr QMargins kFocusInset(3, 3, 5, 5);

}  // namespace

CSkinButton::CSkinButton(QWidget* parent) : QPushButton(parent) {
    setAttribute(Qt::WA_Hover);
    setAutoDefault(true);
}

bool CSkinButton::LoadSkin(const QString& baseName) {
    pressed_.LoadFromResource(baseName + "_DN");
    disabled_.LoadFromResource(baseName + "_DS");
    hovered_.LoadFromResource(baseName + "_MO");
    if (!normal_.LoadFromResource(baseName + "_UP")) return false;
    setFixedSize(normal_.Size());
    return true;
}

const CDibBitmap& CSkinButton::Face() const {
    if (!isEnabled() && disabled_.IsLoaded()) return disabled_;
    if (isDown() && pressed_.IsLoaded()) return pressed_;
    return underMouse() && hovered_.IsLoaded() ? hovered_ : normal_;
}

void CSkinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Face().DrawBitmap(painter, rect());
    DrawCaption(painter);
    if (hasFocus()) {
        painter.setPen(kFocusColour);
        painter.drawRect(rect() - kFocusInset);
    }
}

void CSkinButton::DrawCaption(QPainter& painter) const {
    const QRect area = isDown() ? rect().translated(1, 1) : rect();
    if (!isEnabled()) {
        painter.setPen(palette().light().color());
        painter.drawText(area.translated(1, 1), Qt::AlignCenter, text());
    }
    painter.setPen(isEnabled() ? palette().buttonText().color() : palette().dark().color());
    painter.drawText(area, Qt::AlignCenter, text());
}

}  // namespace lobby
