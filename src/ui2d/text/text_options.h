#pragma once

#include <optional>
#include <string_view>

#include "platform/gfx/types.h"
#include "ui2d/strings/jor_string.h"

/// Any wide text, as an argument. A null pointer and an empty pooled string are the empty text.
struct WideText : std::u16string_view {
    WideText(const char16_t* text) : std::u16string_view(text ? text : u"") {}
    WideText(std::u16string_view text) : std::u16string_view(text) {}
    WideText(const std::u16string& text) : std::u16string_view(text) {}
    WideText(const JSTR::CJorString& text) : std::u16string_view(text.View()) {}
};

/// Within a text, this character and the code behind it steer the drawing:
/// 1 and 15 switch the outline and the glow on, and either switches them off again;
/// 2 to 14 and 16 to 21 each begin a run in some colour, and any of them ends it.
inline constexpr char16_t kTextEscape = u'\b';

enum class TextEffect : int {
    Plain = 0,
    Shadow = 1,
    Engraved = 2,  ///< Moved down and right, under a translucent grey copy.
    Outline = 3,
    Glow = 4,
    Opaque = 5,  ///< Plain, whatever the colour's alpha.
};

/// In pixels from a text's origin.
struct PenPosition {
    int x = 0, y = 0;
    bool operator==(const PenPosition&) const = default;
};

/// In pixels of the screen.
struct TextClip {
    int left = 0, top = 0, width = 0, height = 0;
};

/// How to lay a text out. All lengths are in pixels.
struct TextOptions {
    static constexpr int kNone = -1;

    int x = 0, y = 0;            ///< The origin on the screen.
    int startX = 0, startY = 0;  ///< Where the pen starts; every line begins at `startX`.
    gfx::Argb colour = 0xFFFFFFFF;
    int firstLine = 0;    ///< Lines before this one take no room and are not drawn,
    int firstColumn = 0;  ///< and likewise the characters of each line before this one.
    bool render = true;   ///< False only measures.
    /// Characters that are not wholly inside are left out. A clipped text does not wrap.
    std::optional<TextClip> clip;
    int layer = kNone;  ///< Of the draw queue; none for its default.
    bool password = false;
    int wrapWidth = kNone;
    int maxHeight = kNone;
    int charSpacing = 0, lineSpacing = 0;
    int cursorIndex = kNone;  ///< In characters; an escape with its code counts as one.
};

/// What laying a text out gave. Only `pen` is set for an empty text, and for one cut short for want of glyph cells.
struct TextMetrics {
    PenPosition pen;    ///< Before the cursor's character, or else behind the last one.
    int lineCount = 0;  ///< The index of the last line, so 0 for a single one.
    int width = 0, height = 0;
    int columnCount = 0;  ///< The most characters in one line, less `firstColumn`.
    int lineTotal = 0;    ///< The index of the last line that is not clipped, less `firstLine`.
    bool operator==(const TextMetrics&) const = default;
};
