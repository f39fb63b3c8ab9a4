// The checked properties of parts.

#include <algorithm>

#include "ui2d/window/jor_window.h"
#include "ui2d/window/part_checks.h"

bool CJorWindow::IsEditBoxActive(const Part* part) {
    return RequireCreated(part) && part->bActive;
}

void CJorWindow::SetPartActive(Part* part, bool active) {
    if (RequireCreated(part)) part->SetActive(active);
}

bool CJorWindow::IsPartShown(const Part* part) {
    return RequireCreated(part) && part->bShown;
}

void CJorWindow::SetPartShown(Part* part, bool shown) {
    if (RequireCreated(part)) part->SetShown(shown);
}

const JorRect* CJorWindow::GetPartRect(const Part* part) {
    return RequireCreated(part) ? &part->rect : nullptr;
}

void CJorWindow::SetPartRect(Part* part, const JorRect& rect) {
    if (RequireCreated(part)) part->rect = rect;
}

void CJorWindow::SetFillView(Part* frame, bool fill) {
    if (!frame || !frame->bCreated) FatalStop("存在しないパ－ツ");
    if (!frame) return;
    if (fill && frame->iPartsID != PartKind::Frame) {
        FatalStop("フレームパーツ以外で自動リサイズは混乱の原因になります。AttachSplitMap()で追従させましょう");
    }
    frame->bFillView = fill;
}

void CJorWindow::SetParentParts(Part* part, Part* parent) {
    if (part && part->bCreated && parent && parent->bCreated) {
        part->pParentParts = parent;
    } else {
        FatalStop("どっちか存在しないパーツ");
    }
}

void CJorWindow::SetPressMode(Part* part, PressMode mode) {
    if (RequireCreated(part)) part->iPressMode = mode;
}

int CJorWindow::GetUserValue(const Part* part) {
    return RequireCreated(part) ? part->iUserValue : 0;
}

void CJorWindow::SetUserValue(Part* part, int value) {
    if (RequireCreated(part)) part->iUserValue = value;
}

void CJorWindow::SetUserValueRange(PartKind kind, int first, int last, int value) {
    if (bMinimised) return;
    for (int index = first; index <= last; ++index) {
        Part* part = GetPart(kind, index);
        if (part && part->bCreated) part->iUserValue = value;
    }
}

DrawStyle CJorWindow::GetDrawStyle(const Part* part) {
    return RequireCreated(part) ? part->iDrawStyle : DrawStyle::Plain;
}

void CJorWindow::SetDrawStyle(Part* part, DrawStyle style) {
    if (RequireCreated(part)) part->iDrawStyle = style;
}

void CJorWindow::SetColor(Part* part, const gfx::Color& colour) {
    if (RequireCreated(part)) part->bDrawImage = true;
    if (!part) return;
    for (const auto channel : {&gfx::Color::r, &gfx::Color::g, &gfx::Color::b, &gfx::Color::a}) {
        if (colour.*channel >= 0.0f) part->fColor.*channel = colour.*channel;
    }
}

void CJorWindow::SetTexMap(Part* part, std::span<const JorImageRecord> chips, int columns, int rows, PartState state,
                           const gfx::Color& colour) {
    if (!RequireCreated(part)) return;
    SetColor(part, colour);
    if (columns < 1 || rows < 1) {
        FatalStop("BGTexMapは、チップ数最低１で、お願いします");
    } else if (std::max(columns, rows) > JorTexMap::kMaxChipsAcross) {
        FatalStop("チップサイズオーバー");
    } else {
        JorTexMap& map = part->m_TexMap[state] = {.bSet = true, .iCols = columns, .iRows = rows};
        const std::size_t count = std::min<std::size_t>(chips.size(), columns * rows);
        std::ranges::transform(chips.first(count), map.chips.begin(), JorImage::LoadTexture);
    }
}

void CJorWindow::SetText(Part* part, const char16_t* text) {
    if (RequireCreated(part)) part->m_Text.LoadWChar(text);
}

void CJorWindow::SetTextMb(Part* part, const char* mbText) {
    if (RequireCreated(part)) part->m_Text.SetMbText(mbText);
}

void CJorWindow::SetFontColor(Part* part, gfx::Argb colour, std::optional<PartState> state) {
    if (!RequireCreated(part)) return;
    if (!state) {
        part->dwFontColor.fill(colour);
    } else if (*state >= PartState::Normal && *state <= PartState::Over) {
        part->dwFontColor[*state] = colour;
    } else {
        FatalStop("SetFontColor 範囲オーバー iPattern %d", static_cast<int>(*state));
    }
}

void CJorWindow::SetFontScale(Part* part, float scale) {
    if (RequireCreated(part)) part->fFontScale = scale;
}

void CJorWindow::SetCenterH(Part* part, bool centre) {
    if (RequireCreated(part)) part->bCenterH = centre;
}

void CJorWindow::SetCenterV(Part* part, bool centre) {
    if (RequireCreated(part)) part->bCenterV = centre;
}

void CJorWindow::SetClipText(Part* part, bool clip) {
    if (RequireCreated(part)) part->bClipText = clip;
}

int CJorWindow::GetStartLine(const Part* part) {
    return RequireCreated(part) ? part->iStartLine : 0;
}

void CJorWindow::SetStartLine(Part* part, int line) {
    if (!RequireCreated(part)) return;
    if (line < 0) FatalStop("マイナスの開始ラインを設定した %d", line);
    part->iStartLine = std::max(line, 0);
}

void CJorWindow::SetClearOnCommit(Part* editBox, bool clear) {
    if (auto* box = Require<CJORWND_EDITBOX>(editBox)) box->bClearOnCommit = clear;
}

void CJorWindow::SetEditUserFlag(Part* editBox, bool flag) {
    if (auto* box = Require<CJORWND_EDITBOX>(editBox)) box->bEditUserFlag = flag;
}

void CJorWindow::SetEditUserData(Part* editBox, int data) {
    if (auto* box = Require<CJORWND_EDITBOX>(editBox)) box->iEditUserData = data;
}

int CJorWindow::GetMaxLength(const Part* editBox) {
    const auto* box = Require<CJORWND_EDITBOX>(editBox);
    return box ? box->iMaxLength : 0;
}

void CJorWindow::SetMaxLength(Part* editBox, int characters) {
    if (auto* box = Require<CJORWND_EDITBOX>(editBox)) box->iMaxLength = characters;
}

int CJorWindow::GetCaret(const Part* editBox) {
    const auto* box = Require<CJORWND_EDITBOX>(editBox);
    return box ? box->iCaret : 0;
}

void CJorWindow::SetCaret(Part* editBox, int position) {
    if (auto* box = Require<CJORWND_EDITBOX>(editBox)) box->iCaret = position;
}

void CJorWindow::SetEditText(Part* editBox, const char16_t* text) {
    if (auto* box = Require<CJORWND_EDITBOX>(editBox)) box->m_Text.LoadWChar(text, box->iMaxLength);
}

void CJorWindow::CopyEditTextMb(const Part* editBox, std::span<char> buffer) {
    if (buffer.empty()) return;
    buffer.front() = '\0';
    if (const auto* box = Require<CJORWND_EDITBOX>(editBox)) box->m_Text.CopyToMb(buffer);
}

JSTR::CJorString* CJorWindow::GetCommittedString(Part* editBox) {
    auto* box = Require<CJORWND_EDITBOX>(editBox);
    return box ? &box->m_Committed : nullptr;
}

const char16_t* CJorWindow::GetCommittedText(const Part* editBox) {
    const auto* box = Require<CJORWND_EDITBOX>(editBox);
    return box ? box->m_Committed.GetText() : nullptr;
}

void CJorWindow::SetModeText(Part* editBox, const char16_t* text) {
    auto* box = Require<CJORWND_EDITBOX>(editBox);
    if (!box) return;
    box->bModeText = text != nullptr;
    if (text) box->m_ModeText.LoadWChar(text);
}

platform::KeyCode CJorWindow::GetEditImeMode(const Part* editBox) {
    const auto* box = Require<CJORWND_EDITBOX>(editBox);
    return box ? box->imeStartKey : platform::key::kNone;
}

ControlType CJorWindow::GetControlType(const Part* component) {
    const auto* control = Require<CJORWND_COMPONENT>(component);
    return control ? control->iControlType : ControlType::Plain;
}

int CJorWindow::GetPCValue(const Part* component) {
    const auto* control = Require<CJORWND_COMPONENT>(component);
    return control ? control->iPCValue : 0;
}

void CJorWindow::SetMinSize(Part* resizeHandle, int width, int height) {
    auto* handle = RequireKind<CJORWND_COMPONENT>(resizeHandle);
    if (!handle) return;
    handle->iMinW = width;
    handle->iMinH = height;
}

void CJorWindow::SetDragRange_Component_Slider(Part* component, const JorRect& track, int mode) {
    auto* knob = RequireKind<CJORWND_COMPONENT>(component);
    if (!knob) return;
    knob->trackRect = track;
    knob->iDragMode = mode;
}
