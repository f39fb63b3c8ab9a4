#include "platform/window/key_map.h"

#include <QKeyEvent>
#include <span>
#include <string_view>

namespace platform {
namespace {

struct KeyPair {
    int toolkitKey;
    KeyCode code;
};

constexpr KeyPair kKeypadKeys[] = {
    {Qt::Key_Asterisk, key::kPadMultiply}, {Qt::Key_Plus, key::kPadAdd},      {Qt::Key_Minus, key::kPadSubtract},
    {Qt::Key_Period, key::kPadDecimal},    {Qt::Key_Comma, key::kPadDecimal}, {Qt::Key_Slash, key::kPadDivide},
};

// clang-format off
constexpr KeyPair kNamedKeys[] = {
    {Qt::Key_Backspace, key::kBackspace}, {Qt::Key_Tab, key::kTab}, {Qt::Key_Backtab, key::kTab},
    {Qt::Key_Clear, key::kClear}, {Qt::Key_Return, key::kEnter}, {Qt::Key_Enter, key::kEnter},
    {Qt::Key_Shift, key::kShift}, {Qt::Key_Control, key::kControl}, {Qt::Key_Alt, key::kAlt},
    {Qt::Key_Pause, key::kPause}, {Qt::Key_CapsLock, key::kCapsLock}, {Qt::Key_Escape, key::kEscape},
    {Qt::Key_Hiragana_Katakana, key::kKana}, {Qt::Key_Kanji, key::kKanji}, {Qt::Key_Zenkaku_Hankaku, key::kKanji},
    {Qt::Key_Henkan, key::kConvert}, {Qt::Key_Muhenkan, key::kNonConvert}, {Qt::Key_Space, key::kSpace},
    {Qt::Key_PageUp, key::kPageUp}, {Qt::Key_PageDown, key::kPageDown}, {Qt::Key_End, key::kEnd},
    {Qt::Key_Home, key::kHome}, {Qt::Key_Left, key::kLeft}, {Qt::Key_Up, key::kUp}, {Qt::Key_Right, key::kRight},
    {Qt::Key_Down, key::kDown}, {Qt::Key_Print, key::kPrint}, {Qt::Key_Insert, key::kInsert},
    {Qt::Key_Delete, key::kDelete}, {Qt::Key_NumLock, key::kNumLock}, {Qt::Key_ScrollLock, key::kScrollLock},
    {Qt::Key_Semicolon, key::kSemicolon}, {Qt::Key_Equal, key::kPlus}, {Qt::Key_Plus, key::kPlus},
    {Qt::Key_Comma, key::kComma}, {Qt::Key_Minus, key::kMinus}, {Qt::Key_Period, key::kPeriod},
    {Qt::Key_Slash, key::kSlash}, {Qt::Key_QuoteLeft, key::kGrave}, {Qt::Key_BracketLeft, key::kLeftBracket},
    {Qt::Key_Backslash, key::kBackslash}, {Qt::Key_BracketRight, key::kRightBracket}, {Qt::Key_Apostrophe, key::kQuote},
};
// clang-format on

KeyCode LookUp(std::span<const KeyPair> table, int toolkitKey) {
    const auto pair = std::ranges::find(table, toolkitKey, &KeyPair::toolkitKey);
    return pair != table.end() ? pair->code : key::kNone;
}

/// The letter or digit that a US keyboard has in the place of that key.
KeyCode KeyAt(quint32 scanCode) {
    struct Row {
        quint32 firstScanCode;
        std::string_view keys;
    };
    constexpr Row kRows[] = {{10, "1234567890"}, {24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};
    for (const auto& [first, keys] : kRows) {
        if (scanCode >= first && scanCode - first < keys.size()) return static_cast<KeyCode>(keys[scanCode - first]);
    }
    return key::kNone;
}

}  // namespace

KeyCode KeyCodeOf(const QKeyEvent& event) {
    const int pressed = event.key();
    const bool isDigit = pressed >= Qt::Key_0 && pressed <= Qt::Key_9;
    if (event.modifiers() & Qt::KeypadModifier) {
        if (isDigit) return static_cast<KeyCode>(key::kPad0 + (pressed - Qt::Key_0));
        if (const KeyCode code = LookUp(kKeypadKeys, pressed)) return code;
    }
    if (isDigit || (pressed >= Qt::Key_A && pressed <= Qt::Key_Z)) return static_cast<KeyCode>(pressed);
    if (pressed >= Qt::Key_F1 && pressed <= Qt::Key_F24) return static_cast<KeyCode>(key::kF1 + (pressed - Qt::Key_F1));
    if (const KeyCode code = LookUp(kNamedKeys, pressed)) return code;
    // A shifted digit, or a letter of another script.
    return KeyAt(event.nativeScanCode());
}

}  // namespace platform
