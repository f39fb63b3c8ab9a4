// Edit boxes: lending them the input object's line editor, and keeping the caret in view.

#include <algorithm>

#include "core/input/global_input.h"
#include "core/view/view_scale.h"
#include "platform/text/encoding.h"
#include "ui2d/strings/jor_string_util.h"
#include "ui2d/window/jor_window_manager.h"
#include "ui2d/window/part_checks.h"
#include "ui2d/window/part_text.h"

namespace {

constexpr std::size_t kMaxLineBytes = 2047;
constexpr int kMaxColumnsScrolledAtOnce = 256;

void DrawInputMethod(GlobalInput& input) {
    const platform::Point caret = ClientToVirtual(input.GetCompositionPos());
    input.DrawCandidateList(static_cast<float>(caret.x), static_cast<float>(caret.y));
    input.DrawComposition(static_cast<float>(caret.x), static_cast<float>(caret.y));
}

void CommitLine(CJORWND_EDITBOX& box, GlobalInput& input) {
    CJorWindow::CommitEditText(&box, JSTR::MbToWide(input.SnapshotText().c_str()));
    if (box.bClearOnCommit) input.ClearText();
    if (!box.bMultiLine) CJorWindow::ScrollTextToEnd(&box);
}

void FollowEditor(CJORWND_EDITBOX& box, GlobalInput& input) {
    input.SetImeEnabled(true);
    box.m_Text.SetMbText(input.GetText(), box.iMaxLength);
    box.m_ModeText.SetMbText(input.GetImeModeText());
    box.bModeText = true;
    DrawInputMethod(input);
    box.iCaret = input.GetCursor();
    input.SetMultiline(box.bMultiLine);
    if (input.WasEnterPressed()) CommitLine(box, input);
}

/// A box without the focus is inactive, and so would not notice the press that is to give it the focus.
bool IsPressed(CJorWindow& window, CJORWND_EDITBOX& box) {
    const bool hadFocus = box.bActive;
    box.SetActive(true);
    const bool pressed = window.HandleEvents(WEVENT_LDOWN_ON, &box);
    box.SetActive(hadFocus);
    return pressed;
}

/// Scrolls back when lines have been deleted.
void FillWithLines(CJORWND_EDITBOX& box, int lineHeight) {
    const int lastStart = CJorWindow::CountPartTextLines(box) - box.rect.height / lineHeight;
    box.iStartLine = std::min(box.iStartLine, std::max(lastStart, 0));
    CJorWindow::Scroll(0, box, {.overscroll = box.bOverscroll});
}

TextMetrics MeasureUpTo(const CJORWND_EDITBOX& box, int character, std::optional<TextClip> clip = std::nullopt) {
    TextOptions options = PartTextOptions(box);
    options.password = box.bPassword;
    options.cursorIndex = character;
    options.clip = clip;
    return MeasureText(box.m_Text, box.fFontScale, options);
}

void BringCaretIntoView(CJORWND_EDITBOX& box, const GlobalInput& input, JorSize cell) {
    const int caretIndex = input.CountTextChars(input.GetCursor());
    const UcmInputLine::LineColumn caret = input.GetLineColumn(input.GetCursor());
    const TextClip wholeBox{0, 0, box.rect.width, box.rect.height};

    for (int pass = 0; pass < kMaxColumnsScrolledAtOnce; ++pass) {
        const int lineTotal = MeasureUpTo(box, caretIndex, wholeBox).lineTotal;
        const PenPosition first = MeasureUpTo(box, box.iStartColumn).pen, pen = MeasureUpTo(box, caretIndex).pen;

        if (box.bMultiLine && caret.line < box.iStartLine) {
            box.iStartLine = caret.line;
        } else if (box.bMultiLine && pen.y - first.y + cell.height > box.rect.height) {
            CJorWindow::SetStartLine(&box, caret.line - lineTotal + 1);
        }
        box.iStartColumn = std::min(box.iStartColumn, caret.column);
        if (pen.x - first.x + cell.width < box.rect.width) return;
        ++box.iStartColumn;
    }
}

}  // namespace

void CJorWindow::UpdateEditBox(CJORWND_EDITBOX& box) {
    GlobalInput* input = GetGlobalInput();
    if (!input) return;

    const bool hadFocus = box.bActive;
    if (bOpened && hadFocus) FollowEditor(box, *input);
    if (IsPressed(*this, box)) ActivateEditBox(&box);

    const JorSize cell = GetCharCellSize(box);
    if (!hadFocus || cell.height < 1) return;

    const bool typing = HandleEvents(WEVENT_KEY_HOLD, &box);
    if (typing) FillWithLines(box, cell.height);
    if (typing || m_Frame.ReceiveEvent(WEVENT_CHANGED)) BringCaretIntoView(box, *input, cell);

    JORWND_WEVENT_DAT click;
    if (box.bMultiLine && HandleEvents(WEVENT_CLICK, &box, &click)) {
        input->SetCursorLineColumn(0, box.iStartLine + click.iRelY / cell.height);
    }
}

void CJorWindow::ActivateEditBox(Part* editBox) {
    GlobalInput* input = GetGlobalInput();
    if (!input) return;
    pManager->SetAllEditBoxesFocus(false);
    auto* box = Require<CJORWND_EDITBOX>(editBox);
    if (!box) return;

    box->SetActive(true);
    input->SetText(platform::Cp932Prefix(box->m_Text.GetMbText(), kMaxLineBytes));
    input->SetMaxLength(box->iMaxLength);
    input->SetCursor(box->iCaret);
    if (box->imeStartKey != platform::key::kNone) input->EnsureToggleKeyOn(box->imeStartKey);
}

// By way of code page 932, so that the line holds nothing that the editor could not.
void CJorWindow::CommitEditText(Part* editBox, const char16_t* text) {
    if (auto* box = Require<CJORWND_EDITBOX>(editBox)) box->m_Committed.SetMbText(JSTR::gJorStringUtil.ToMb(text));
}
