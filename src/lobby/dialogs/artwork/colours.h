#pragma once

// What the lobby client's windows and its pictures share.

#include <QColor>
#include <QFont>
#include <QStringList>

namespace lobby {

inline constexpr QColor kNight{0x1F, 0x2A, 0x44};
inline constexpr QColor kSlate{0x44, 0x58, 0x82};
inline constexpr QColor kTeal{0x2A, 0x9D, 0x9A};
inline constexpr QColor kSand{0xE4, 0xD3, 0xAE};
inline constexpr QColor kPaleSand{0xF5, 0xEE, 0xDD};
inline constexpr QColor kOrange{0xFF, 0x8A, 0x2B};

/// The program's font, which the pictures' lettering also takes.
inline QFont LobbyFont() {
    constexpr int kFontPixels = 12;
    QFont font(QStringList{"VL PGothic", "ＭＳ Ｐゴシック"});
    font.setPixelSize(kFontPixels);
    return font;
}

}  // namespace lobby
