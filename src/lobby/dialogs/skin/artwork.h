#pragma once

// The lobby client's bitmaps, which are drawn rather than stored.

#include <QColor>
#include <QImage>
#include <QString>

namespace lobby {

inline constexpr QColor kNight{0x1F, 0x2A, 0x44};
inline constexpr QColor kSlate{0x44, 0x58, 0x82};
inline constexpr QColor kTeal{0x2A, 0x9D, 0x9A};
inline constexpr QColor kSand{0xE4, 0xD3, 0xAE};
inline constexpr QColor kPaleSand{0xF5, 0xEE, 0xDD};
inline constexpr QColor kOrange{0xFF, 0x8A, 0x2B};

/// "MAINDLG_BG", "LOGINDLG_BG", or a button's face such as "BTN_STD_UP". A null image for any other name.
QImage DrawNamedBitmap(const QString& name);

QImage DrawProgramIcon();

}  // namespace lobby
