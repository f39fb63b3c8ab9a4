#include "ui2d/text/debug_text.h"

#include "core/util/format.h"
#include "platform/text/encoding.h"
#include "ui2d/draw/yat_record.h"
#include "ui2d/text/draw_text.h"
#include "ui2d/text/jor_font.h"

namespace {

constexpr std::size_t kMaxLength = 1022;
constexpr int kCloseCharacters = -1;
constexpr int kCloseLines = -3;

gfx::Argb Packed(DebugColour c) {
    const auto channel = [](int value, int shift) { return static_cast<gfx::Argb>(value & 0xFF) << shift; };
    return channel(c.a, 24) | channel(c.r, 16) | channel(c.g, 8) | channel(c.b, 0);
}

bool FontIsReady() {
    return GetJorFont() && GetJorFont()->GetGlyphCache();
}

bool MayDraw() {
    return FontIsReady() && !gDebugTextQueue.Full();
}

[[gnu::format(printf, 1, 0)]] std::u16string FormatToWide(const char* format, va_list arguments) {
    return platform::Cp932ToUtf16(platform::Cp932Prefix(FormatV(format, arguments), kMaxLength));
}

void SetFontStyle(TextEffect effect) {
    GetJorFont()->SetEffect(effect);
    GetJorFont()->SetScale(1.0f);
}

void DrawPlain(int x, int y, gfx::Argb colour, std::u16string_view text) {
    SetFontStyle(TextEffect::Plain);
    DrawFontText(text.substr(0, kMaxLength), x, y, colour, kYatPictureLayer, kCloseCharacters, kCloseLines);
}

}  // namespace

void DrawTextDebugF(int x, int y, DebugColour colour, const char* format, ...) {
    if (!format || !MayDraw()) return;
    va_list arguments;
    va_start(arguments, format);
    DrawFontText(FormatToWide(format, arguments), x, y, Packed(colour), kYatPictureLayer, kCloseCharacters);
    va_end(arguments);
}

void DrawTextColorF(int x, int y, const char* format, ...) {
    if (!format || !MayDraw()) return;
    va_list arguments;
    va_start(arguments, format);
    DrawPlain(x, y, 0xFFFFFFFF, FormatToWide(format, arguments));
    va_end(arguments);
}

PenPosition DrawTextDebugFEx(int x, int y, DebugColour colour, int penIndex, bool draw, const char* format, ...) {
    if (!format || !FontIsReady()) return {};
    va_list arguments;
    va_start(arguments, format);
    const std::u16string text = FormatToWide(format, arguments);
    va_end(arguments);
    return DrawFontText(text, x, y, Packed(colour), kYatPictureLayer, kCloseCharacters, 0, false, penIndex, draw);
}

void DrawOutlinedDebugText(int x, int y, DebugColour colour, bool centre, int layer, std::u16string_view text) {
    if (!MayDraw()) return;
    constexpr int kWideLines = 3;
    SetFontStyle(TextEffect::Outline);
    DrawFontText(text.substr(0, kMaxLength), x, y, Packed(colour), layer, 0, kWideLines, centre);
    SetFontStyle(TextEffect::Plain);
}

void DrawOrangeDebugText(int x, int y, std::u16string_view text) {
    if (MayDraw()) DrawPlain(x, y, 0xFFFF9650, text);
}

void TextQueue::Add(TextQueueEntry entry) {
    if (!Full()) entries_.push_back(std::move(entry));
}

void TextQueue::DrawAndEmpty() {
    if (CJorFont* font = GetJorFont()) {
        for (const TextQueueEntry& entry : entries_) {
            font->SetScale(entry.scale);
            DrawFontText(entry.text, entry.x, entry.y, entry.colour, TextOptions::kNone, kCloseCharacters, kCloseLines);
        }
    }
    entries_.clear();
}
