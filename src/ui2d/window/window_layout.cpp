// Keeping parts on their frame, and popups beside their anchors.

#include "core/view/view_scale.h"
#include "ui2d/window/control_types.h"
#include "ui2d/window/jor_window.h"
#include "ui2d/window/part_checks.h"
#include "ui2d/window/part_text.h"

namespace {

void FitToText(CJORWND_PARTS_TAG& part) {
    constexpr int kPadding = 12;
    const TextMetrics text = MeasureText(part.m_Text, part.fFontScale, Unboxed(PartTextOptions(part)));
    part.rect = {.x = part.rect.x, .y = part.rect.y, .width = text.width + kPadding, .height = text.height + kPadding};
}

}  // namespace

void CJorWindow::AttachSplitMap(Part* part, int column, int row, const JorSplitSides& sides, bool full) {
    if (RequireCreated(part)) splitMap_.Attach(part->split, column, row, sides, full);
}

void CJorWindow::AttachTrackSplitMap(Part* component, int column, int row, const JorSplitSides& sides, bool full) {
    if (auto* knob = Require<CJORWND_COMPONENT>(component))
        splitMap_.Attach(knob->trackSplit, column, row, sides, full);
}

void CJorWindow::ApplySplitMap(Part& part) {
    if (!m_Frame.bCreated) {
        FatalStop("フレームがない");
        return;
    }
    splitMap_.Apply(part.split, m_Frame.rect, part.rect);
}

void CJorWindow::ApplyTrackSplitMap(CJORWND_COMPONENT& component) {
    if (m_Frame.bCreated) splitMap_.Apply(component.trackSplit, m_Frame.rect, component.trackRect);
}

void CJorWindow::FollowFrame(Part& part) {
    if (part.split.attached && m_Frame.bCreated) ApplySplitMap(part);
}

void CJorWindow::LayoutParts() {
    ForEachPart([this](Part& part) { LayoutPart(part); });
}

void CJorWindow::LayoutPart(Part& part) {
    if (!part.bCreated) return;
    if (part.bFitToText) FitToText(part);
    FollowFrame(part);

    const unsigned direction = PlaceAsPopup(part);
    ForEachListBox([&](CJORWND_LISTBOX& list) {
        if (direction != 0 || &list == &part) PlaceListChildWindows(list, direction);
    });
}

void CJorWindow::FrameMoveLayout() {
    ForEachPart([this](Part& part) { FollowFrame(part); });
    if (bMinimised || !m_Frame.ReceiveEvent(WEVENT_CHANGED)) return;

    ForEachPart({PartKind::Component}, [this](Part& part) {
        auto& thumb = static_cast<CJORWND_COMPONENT&>(part);
        if (!thumb.pParentParts || !IsThumb(thumb.iControlType)) return;
        ApplyTrackSplitMap(thumb);
        PlaceThumb(thumb, *thumb.pParentParts, ScrollModeOf(thumb));
        Scroll(0, *thumb.pParentParts, ScrollModeOf(thumb));
        MoveKnob(thumb, false);
    });
}

unsigned CJorWindow::PlaceAsPopup(const Part& part) {
    const Part* anchor = part.pParentParts;
    CJorWindow* parent = GetParentWindow();
    if (!anchor || !anchor->bCreated || !parent || !parent->Owns(*anchor)) return 0;

    if (const auto* list = dynamic_cast<const CJORWND_LISTBOX*>(anchor)) {
        return list->bRowWindows ? list->body.iOpenDir : 0;
    }
    const auto* component = dynamic_cast<const CJORWND_COMPONENT*>(anchor);
    return component && component->iControlType == ControlType::PullDown ? PlaceBesidePart(*parent, *anchor) : 0;
}

unsigned CJorWindow::PlaceBesidePart(const CJorWindow& parent, const Part& anchor) {
    const platform::Rect view = GetViewRect();
    const JorPoint centre = parent.GetScreenRect(anchor).Centre();
    const bool upwards = centre.y > view.Height() / 2, leftwards = centre.x > view.Width() / 2;

    m_Frame.rect.x = m_Frame.rect.y = 0;
    position_ = {anchor.rect.x, upwards ? anchor.rect.y - m_Frame.rect.height : anchor.rect.Bottom()};
    return (upwards ? OpenDir::kUp : OpenDir::kDown) | (leftwards ? OpenDir::kLeft : OpenDir::kRight);
}
