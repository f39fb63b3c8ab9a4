#pragma once

#include <array>
#include <cstdint>

namespace platform {

/// A virtual-key code. Letters and digits have the codes of 'A'..'Z' and '0'..'9'.
using KeyCode = std::uint8_t;

/// Whether each key is down, by its code.
using KeyTable = std::array<bool, 256>;

namespace key {

constexpr KeyCode kNone = 0x00;
constexpr KeyCode kLeftButton = 0x01, kRightButton = 0x02, kMiddleButton = 0x04;
constexpr KeyCode kBackspace = 0x08, kTab = 0x09, kClear = 0x0C, kEnter = 0x0D;
constexpr KeyCode kShift = 0x10, kControl = 0x11, kAlt = 0x12, kPause = 0x13, kCapsLock = 0x14;
constexpr KeyCode kKana = 0x15, kKanji = 0x19, kEscape = 0x1B, kConvert = 0x1C, kNonConvert = 0x1D;
constexpr KeyCode kSpace = 0x20, kPageUp = 0x21, kPageDown = 0x22, kEnd = 0x23, kHome = 0x24;
constexpr KeyCode kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
constexpr KeyCode kPrint = 0x2C, kInsert = 0x2D, kDelete = 0x2E;
constexpr KeyCode kPad0 = 0x60;  ///< The other nine follow.
constexpr KeyCode kPadMultiply = 0x6A, kPadAdd = 0x6B, kPadSubtract = 0x6D, kPadDecimal = 0x6E, kPadDivide = 0x6F;
constexpr KeyCode kF1 = 0x70;  ///< Up to F24 follow.
constexpr KeyCode kNumLock = 0x90, kScrollLock = 0x91;
constexpr KeyCode kSemicolon = 0xBA, kPlus = 0xBB, kComma = 0xBC, kMinus = 0xBD, kPeriod = 0xBE, kSlash = 0xBF;
constexpr KeyCode kGrave = 0xC0, kLeftBracket = 0xDB, kBackslash = 0xDC, kRightBracket = 0xDD, kQuote = 0xDE;

}  // namespace key
}  // namespace platform
