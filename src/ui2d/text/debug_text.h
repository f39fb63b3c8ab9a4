#pragma once

#include <vector>

#include "ui2d/strings/wide_format.h"
#include "ui2d/text/text_options.h"

/// Formatted text, drawn at once with the program's font. Nothing is drawn without a format, or while the font has no
/// device. Narrow formats are code page 932. A text is cut at 1022 bytes or wide characters. Main thread only.

/// The low eight bits of each channel count.
struct DebugColour {
    int r = 0, g = 0, b = 0, a = 0;
};

[[gnu::format(printf, 4, 5)]] void DrawTextDebugF(int x, int y, DebugColour colour, const char* format, ...);
/// In white, with close lines.
[[gnu::format(printf, 3, 4)]] void DrawTextColorF(int x, int y, const char* format, ...);
/// Gives the pen's offset before character `penIndex`, or behind the text for -1. Without `draw` it only measures.
[[gnu::format(printf, 6, 7)]] PenPosition DrawTextDebugFEx(int x, int y, DebugColour colour, int penIndex, bool draw,
                                                           const char* format, ...);

void DrawOutlinedDebugText(int x, int y, DebugColour colour, bool centre, int layer, std::u16string_view text);
void DrawOrangeDebugText(int x, int y, std::u16string_view text);

template <typename... Arguments>
void DrawTextDebugFW(int x, int y, DebugColour colour, bool centre, int layer, std::u16string_view format,
                     const Arguments&... arguments) {
    DrawOutlinedDebugText(x, y, colour, centre, layer, JSTR::FormatWide(format, arguments...));
}

template <typename... Arguments>
void DrawTextColorFW(int x, int y, std::u16string_view format, const Arguments&... arguments) {
    DrawOrangeDebugText(x, y, JSTR::FormatWide(format, arguments...));
}

struct TextQueueEntry {
    int x = 0, y = 0;
    std::u16string text;
    gfx::Argb colour = 0xFFFFFFFF;
    float scale = 1.0f;
};

/// Texts that wait for the frame's text pass.
class TextQueue {
public:
    explicit TextQueue(std::size_t capacity) : capacity_(capacity) {}

    bool Full() const { return entries_.size() >= capacity_; }
    /// A full queue drops the entry.
    void Add(TextQueueEntry entry);
    void DrawAndEmpty();

private:
    std::size_t capacity_;
    std::vector<TextQueueEntry> entries_;
};

inline TextQueue gDebugTextQueue(300);
inline TextQueue gColorTextQueue(100);

inline void DrawDebugTextQueue() {
    gDebugTextQueue.DrawAndEmpty();
}
inline void DrawColorTextQueue() {
    gColorTextQueue.DrawAndEmpty();
}
