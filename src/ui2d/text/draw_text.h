#pragma once

#include "ui2d/text/text_options.h"

/// What the text pass needs of the game frame.
class TextPassFrame {
public:
    /// Whether the UI sequence exists and has its window manager.
    virtual bool HasWindowManager() const = 0;
    /// That manager's draw flag.
    virtual bool AreWindowsDrawn() const = 0;
    virtual void DrawColorTextQueue() = 0;
    virtual void DrawDebugTextQueue() = 0;

protected:
    ~TextPassFrame() = default;
};

/// The end of a frame's draw: the frame's text queues, and then everything that the 2D library has queued.
/// Does nothing without a frame. Returns 0.
int DrawTextAll(TextPassFrame* frame);

/// Draws a text with the program's font at (x, y), or with `centre` around it.
///
/// Gives the pen's position, from where the text was drawn, before character `cursorIndex` or behind the last one;
/// (0, 0) when there is no font. Without `render` it only measures.
PenPosition DrawFontText(WideText text, int x, int y, gfx::Argb colour, int layer = TextOptions::kNone,
                         int charSpacing = 0, int lineSpacing = 0, bool centre = false,
                         int cursorIndex = TextOptions::kNone, bool render = true);
