#include "platform/window/glyph.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <cmath>

#include "platform/window/toolkit.h"

namespace platform {
namespace {

/// The share of a Japanese character's square that lies above the baseline.
constexpr double kAscent = 0.86;

/// What an inch of text takes where the toolkit has no screen to ask.
constexpr int kUsualPixelsPerInch = 96;

void StartToolkitIfNone() {
    // Never destroyed: the toolkit cannot be taken down among the destructors of statics.
    [[maybe_unused]] static Toolkit* const ownToolkit =
        QCoreApplication::instance() ? nullptr : Toolkit::StartOffscreen().release();
}

QFont FontOf(const GlyphStyle& style) {
    QFont font(style.face == GlyphFace::Japanese ? "VL Gothic"
               : style.face == GlyphFace::Latin  ? "VL PGothic"
                                                 : "Symbol");
    font.setPixelSize(style.height);
    font.setItalic(style.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

Glyph RasterizeGlyph(char16_t character, const GlyphStyle& style, int cellWidth, int cellHeight) {
    StartToolkitIfNone();
    const QFont font = FontOf(style);
    const QString text = character < u' ' ? QString(' ') : QString(QChar(character));
    const int advance = static_cast<int>(std::lround(QFontMetricsF(font).horizontalAdvance(text)));

    // Filled as an outline, so that the desktop's hinting and sub-pixel settings change nothing.
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    outline.addText(cellWidth / 2 - advance / 2, std::round(style.height * kAscent), font, text);

    QImage image(cellWidth, cellHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline, Qt::white);
    if (style.bold) {
        constexpr double kBoldStroke = 1.0 / 24;
        painter.strokePath(outline,
                           QPen(Qt::white, style.height * kBoldStroke, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    }
    painter.end();

    Glyph glyph{.width = cellWidth, .height = cellHeight, .advance = advance};
    for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < cellWidth; ++x)
            glyph.coverage.push_back(static_cast<std::uint8_t>(qAlpha(image.pixel(x, y))));
    }
    return glyph;
}

int ScreenPixelsPerInch() {
    StartToolkitIfNone();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return kUsualPixelsPerInch;
    // The toolkit reports inches of its own scaled pixels; the device's pixels are what glyphs are drawn in.
    return static_cast<int>(std::lround(screen->logicalDotsPerInchY() * screen->devicePixelRatio()));
}

}  // namespace platform
