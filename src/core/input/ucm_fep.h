#pragma once

#include <optional>
#include <string>

#include "platform/window/window.h"

/// The front of the input method: its mode and position, and the drawing of what it is composing.
class UcmFep {
public:
    explicit UcmFep(platform::Window& window) : window_(&window) {}

    /// Drops what the earlier window was composing.
    void AttachWindow(platform::Window& window);
    void CloseImeWindow() { window_->CancelComposition(); }

    bool IsImeOpen() const { return window_->CurrentInputMethodMode().open; }
    /// "A" without conversion, else marks for width, script and roman entry; in code page 932.
    std::string GetImeModeText() const;
    /// Switching it off cancels the composition; switching it on does nothing.
    void SetImeEnabled(bool enabled);
    /// Opens the input method, for the kana key and the kanji key only.
    void EnsureToggleKeyOn(platform::KeyCode key);
    static bool ShouldSwallowComposition() { return false; }

    /// In client pixels.
    void SetCompositionPos(int x, int y);
    platform::Point GetCompositionPos() const { return position_.value_or(platform::Point{}); }
    /// In bytes of code page 932.
    int GetCompositionCursor() const;

    /// Draws the text being composed from (x, y), and gives its width up to the caret.
    int DrawComposition(float x, float y) const;
    /// Draws the page of candidates, ending above (x, y).
    void DrawCandidateList(float x, float y);

    platform::Window& MainWindow() const { return *window_; }

private:
    platform::Window* window_;
    std::optional<platform::Point> position_;
};
