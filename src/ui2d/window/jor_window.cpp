#include "ui2d/window/jor_window.h"

#include <utility>

#include "core/util/debug.h"
#include "core/view/view_scale.h"
#include "ui2d/window/jor_window_manager.h"

namespace {

int Truncated(float share, int length) {
    return static_cast<int>(share * static_cast<float>(length));
}

/// The near edge has the last word, so the top left of a window that is too large stays in view.
int ClampSpan(int start, int length, int nearLimit, int farLimit, bool sticksNear, bool sticksFar) {
    if (sticksFar || start + length >= farLimit) start = farLimit - length;
    return sticksNear || start < nearLimit ? nearLimit : start;
}

ControlType ControlTypeOf(const CJORWND_PARTS_TAG& part) {
    const auto* component = dynamic_cast<const CJORWND_COMPONENT*>(&part);
    return component ? component->iControlType : ControlType::Plain;
}

bool IsTitleBar(const CJORWND_PARTS_TAG& part) {
    return ControlTypeOf(part) == ControlType::TitleBar;
}

bool StaysWhenMinimised(const CJORWND_PARTS_TAG& part) {
    const ControlType type = ControlTypeOf(part);
    return type == ControlType::TitleBar || type == ControlType::MinimiseButton || type == ControlType::CloseButton;
}

void PutAway(CJORWND_PARTS_TAG& part) {
    part.bShownBackup = part.bShown;
    part.bActiveBackup = part.bActive;
    part.SetShown(false);
    part.SetActive(false);
}

void ShrinkTo(CJORWND_PARTS_TAG& frame, const JorRect& title) {
    frame.rectBackup = std::exchange(frame.rect, title);
    frame.bShownBackup = frame.bShown;
    frame.SetShown(true);
}

}  // namespace

CJorWindow::CJorWindow(CJorWindowManager& manager, int id) : pManager(&manager), iHWnd(id) {}

CJorWindow::~CJorWindow() {
    DestroyAllParts();
}

void CJorWindow::SetOpenAction(OpenAction action) {
    if (bNeedPlacement && m_Frame.bCreated) MoveFrameIntoView(OpeningPlace(action));
    bNeedPlacement = false;
    if (FindPart({PartKind::Component}, IsTitleBar)) pManager->MoveInPriority(*this, PriorityMove::ToFront);
    bVisible = bOpened = true;
}

void CJorWindow::Close() {
    bNeedPlacement = true;
    bVisible = bOpened = false;
}

JorPoint CJorWindow::OpeningPlace(OpenAction action) const {
    const platform::Rect view = GetViewRect();
    const JorRect frame = GetScreenRect(m_Frame);
    const JorPoint half{frame.width / 2, frame.height / 2};
    const JorPoint centred = JorPoint{view.Width() / 2, view.Height() / 2} - half;
    const std::optional<JorPointer> pointer = JorPointer::Read();

    switch (action) {
        case OpenAction::Origin: return {};
        case OpenAction::InPlace: return frame.Origin();
        case OpenAction::AroundCursor: return pointer ? pointer->cursor - half : JorPoint{};
        case OpenAction::BesideCursor:
            return pointer ? pointer->cursor + JorPoint{Truncated(0.1f, frame.width), -half.y} : JorPoint{};
        case OpenAction::Right: return {view.right, frame.y};
        case OpenAction::Left: return {view.left, frame.y};
        case OpenAction::Top: return {frame.x, view.top};
        case OpenAction::Bottom: return {frame.x, view.bottom};
        case OpenAction::TopLeft: return {view.left, view.top};
        case OpenAction::BottomLeft: return {view.left, view.bottom};
        case OpenAction::TopRight: return {view.right, view.top};
        case OpenAction::BottomRight: return {view.right, view.bottom};
        case OpenAction::Centre: return centred;
        case OpenAction::TopCentre: return {centred.x, view.top};
        case OpenAction::BottomCentre: return {centred.x, view.bottom};
        case OpenAction::RightOfCentre: return {Truncated(0.8f, view.Width()) - half.x, centred.y};
        case OpenAction::LeftOfCentre: return {Truncated(0.2f, view.Width()) - half.x, centred.y};
    }
    FatalStop("未定義のオープンアクション");
    return {};
}

void CJorWindow::ClampToView() {
    const platform::Rect view = GetViewRect();
    if (m_Frame.bFillView) m_Frame.rect = {.width = view.Width(), .height = view.Height()};
    MoveFrameIntoView(GetScreenRect(m_Frame).Origin());
}

/// A child window stays where its parent has put it.
void CJorWindow::MoveFrameIntoView(JorPoint framePlace) {
    if (iParent != kNoWindow) return;
    const platform::Rect view = GetViewRect();
    const JorRect& frame = m_Frame.rect;
    const JorPoint clamped{
        ClampSpan(framePlace.x, frame.width, iMargin.left, view.right - iMargin.right, bStick.left, bStick.right),
        ClampSpan(framePlace.y, frame.height, iMargin.top, view.bottom - iMargin.bottom, bStick.top, bStick.bottom)};
    position_ = clamped - frame.Origin();
}

void CJorWindow::SetParentWindow(int id) {
    CJorWindow* parent = pManager->GetWindow(id);
    for (const CJorWindow* ancestor = parent; ancestor; ancestor = ancestor->GetParentWindow()) {
        if (ancestor == this) {
            FatalStop("自分に自分をペアレントは危険");
            return;
        }
    }
    iParent = parent ? id : kNoWindow;
    if (parent) pManager->RaiseChildren(*parent);
}

CJorWindow* CJorWindow::GetParentWindow() const {
    return pManager->GetWindow(iParent);
}

CJorWindow* CJorWindow::GetTopAncestor() const {
    CJorWindow* parent = GetParentWindow();
    return parent ? &pManager->GetRootWindow(*parent) : nullptr;
}

JorPoint CJorWindow::GetScreenPos() const {
    const CJorWindow* parent = GetParentWindow();
    return parent ? parent->GetScreenPos() + position_ : position_;
}

void CJorWindow::Minimise() {
    if (std::exchange(bMinimised, true)) return;
    const bool topLevel = iParent == kNoWindow;
    const Part* title = topLevel ? FindPart({PartKind::Component}, IsTitleBar) : nullptr;
    ForEachPart([&](Part& part) {
        if (title && &part == &m_Frame) {
            ShrinkTo(part, title->rect);
        } else if (!topLevel || !StaysWhenMinimised(part)) {
            PutAway(part);
        }
    });
}

void CJorWindow::Restore() {
    bMinimised = false;
    ForEachPart([](Part& part) {
        part.rect = std::exchange(part.rectBackup, {}).value_or(part.rect);
        part.SetShown(std::exchange(part.bShownBackup, {}).value_or(part.bShown));
        part.SetActive(std::exchange(part.bActiveBackup, {}).value_or(part.bActive));
    });
}
