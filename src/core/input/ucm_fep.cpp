#include "core/input/ucm_fep.h"

#include <algorithm>

#include "platform/text/encoding.h"
#include "ui2d/draw/yat_draw.h"
#include "ui2d/text/debug_text.h"
#include "ui2d/text/text_options.h"

namespace {

constexpr int kRowHeight = 16;
constexpr int kCaretHeight = 12;

constexpr DebugColour kCompositionText{100, 255, 235, 255};
constexpr gfx::Color kCompositionMark{0.608f, 0.863f, 1.0f, 1.0f};
constexpr gfx::Color kCompositionGround{0.0f, 0.3f, 0.5f, 0.7f};
constexpr DebugColour kChosenCandidate{255, 255, 255, 255};
constexpr DebugColour kOtherCandidate{200, 200, 200, 255};
constexpr gfx::Color kCandidateFrame{1.0f, 1.0f, 1.0f, 1.0f};
constexpr gfx::Color kCandidateGround{0.1f, 0.1f, 0.1f, 0.85f};

std::string Beginning(const platform::Composition& composition, int length) {
    return platform::Utf16ToCp932(std::u16string_view(composition.text).substr(0, static_cast<std::size_t>(length)));
}

gfx::Float2 Measure(const std::string& text) {
    const PenPosition end = DrawTextDebugFEx(0, 0, {}, TextOptions::kNone, false, "%s", text.c_str());
    return {static_cast<float>(end.x), static_cast<float>(end.y)};
}

void DrawFramedBox(float left, float top, float right, float bottom) {
    yatDrawLine(left, top, right, top, kCandidateFrame);
    yatDrawLine(right, top, right, bottom, kCandidateFrame);
    yatDrawLine(right, bottom, left, bottom, kCandidateFrame);
    yatDrawLine(left, bottom, left, top, kCandidateFrame);
    yatDrawRect(left, top, right, bottom, kCandidateGround);
}

}  // namespace

void UcmFep::AttachWindow(platform::Window& window) {
    CloseImeWindow();
    window_ = &window;
    position_.reset();
}

std::string UcmFep::GetImeModeText() const {
    const platform::InputMethodMode mode = window_->CurrentInputMethodMode();
    if (!mode.open || !mode.converts) return "A";
    std::string text = mode.fullWidth ? "全" : "半";
    if (mode.native) text += mode.katakana ? "ア" : "あ";
    if (mode.roman) text += "Ｒ";
    return platform::Utf8ToCp932(text);
}

void UcmFep::SetImeEnabled(bool enabled) {
    if (!enabled) window_->CancelComposition();
}

void UcmFep::EnsureToggleKeyOn(platform::KeyCode key) {
    if ((key == platform::key::kKana || key == platform::key::kKanji) && !IsImeOpen()) window_->OpenInputMethod();
}

void UcmFep::SetCompositionPos(int x, int y) {
    if (position_ == platform::Point{x, y}) return;
    position_ = {x, y};
    window_->SetCompositionPosition(*position_);
}

int UcmFep::GetCompositionCursor() const {
    const platform::Composition& composition = window_->CurrentComposition();
    return static_cast<int>(Beginning(composition, composition.caret).size());
}

int UcmFep::DrawComposition(float x, float y) const {
    const platform::Composition& composition = window_->CurrentComposition();
    if (composition.text.empty()) return 0;

    if (composition.targetEnd > composition.targetBegin) {
        const float from = Measure(Beginning(composition, composition.targetBegin)).x;
        const float to = Measure(Beginning(composition, composition.targetEnd)).x;
        yatDrawLine(x + from, y + kRowHeight, x + to, y + kRowHeight, kCompositionMark);
    }
    DrawTextDebugFEx(static_cast<int>(x), static_cast<int>(y), kCompositionText, TextOptions::kNone, true, "%s",
                     platform::Utf16ToCp932(composition.text).c_str());

    const gfx::Float2 caret = Measure(Beginning(composition, composition.caret));
    yatDrawRect(x - 2, y - 2, x + caret.x + 6, y + caret.y + kRowHeight - 2, kCompositionGround);
    yatDrawLine(x + caret.x, y, x + caret.x, y + kCaretHeight, kCompositionMark);
    return static_cast<int>(caret.x);
}

void UcmFep::DrawCandidateList(float x, float y) {
    const platform::CandidateList list = window_->Candidates();
    const int rows = std::min(list.pageSize, static_cast<int>(list.candidates.size()) - list.pageStart);
    if (rows <= 0) return;

    const float top = y - static_cast<float>(kRowHeight * rows);
    int widest = 0;
    for (int row = 0; row < rows; ++row) {
        const int index = list.pageStart + row;
        const std::string text = platform::Utf16ToCp932(list.candidates[static_cast<std::size_t>(index)]);
        const PenPosition end = DrawTextDebugFEx(static_cast<int>(x), static_cast<int>(top) + kRowHeight * row,
                                                 index == list.selection ? kChosenCandidate : kOtherCandidate,
                                                 TextOptions::kNone, true, "%d:%s ", row + 1, text.c_str());
        widest = std::max(widest, end.x);
    }
    constexpr float kMargin = 3.0f;
    DrawFramedBox(x - kMargin, top - kMargin, x - kMargin + static_cast<float>(widest), y - kMargin);

    if (list.selection >= rows) window_->SetCandidatePageStart(list.selection - rows + 1);
    if (list.selection < list.pageStart) window_->SetCandidatePageStart(list.selection);
}
