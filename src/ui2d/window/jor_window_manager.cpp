#include "ui2d/window/jor_window_manager.h"

#include <algorithm>
#include <new>

#include "core/input/global_input.h"
#include "core/util/debug.h"
#include "core/util/reversed.h"
#include "ui2d/text/jor_font.h"

namespace {

bool IsWindowId(int id) {
    return id >= 0 && id < JORWND_WINDOW_MAXSIZE;
}

int TakeFirstFree(std::span<bool> used) {
    const auto free = std::ranges::find(used, false);
    if (free == used.end()) return -1;
    *free = true;
    return static_cast<int>(free - used.begin());
}

bool IsFrameTouched(CJorWindow& window, const JorPointer& pointer) {
    const CJORWND_FRAMERECT& frame = *window.GetFrame();
    return window.IsVisible() && frame.bCreated && frame.bShown && window.HitTestPart(frame, pointer);
}

void SwitchTextInputOff() {
    if (GlobalInput* input = GetGlobalInput()) input->SetImeEnabled(false);
}

}  // namespace

CJorWindowManager::CJorWindowManager() {
    m_iPriority.fill(kNoWindow);
}

// The windows give their parts back to the pools, so they have to go first.
CJorWindowManager::~CJorWindowManager() {
    for (int id = 0; id < JORWND_WINDOW_MAXSIZE; ++id) DestroyWindow(id);
}

// It goes by a copy of the list, because a visit may bring a window to the front.
void CJorWindowManager::ForEachWindow(auto&& visit) {
    for (const int id : std::array(m_iPriority)) {
        if (CJorWindow* window = GetWindow(id)) visit(*window);
    }
}

CJorWindow* CJorWindowManager::CreateWindow(int id) {
    if (!IsWindowId(id)) {
        FatalStop("範囲外のＩＤ　JORWND_WINDOW_MAXSIZE以下でお願い");
        return nullptr;
    }
    if (m_pWindow[id]) {
        FatalStop("既にあるウインドウＩＤを使って、Create()しようとした");
        return nullptr;
    }
    m_pWindow[id].reset(new (std::nothrow) CJorWindow(*this, id));
    if (!m_pWindow[id]) {
        FatalStop("メモリが足りません");
        return nullptr;
    }
    // There is a slot for every id, so one is empty.
    int& slot = m_iPriority[id] == kNoWindow ? m_iPriority[id] : *std::ranges::find(m_iPriority, kNoWindow);
    slot = id;
    return m_pWindow[id].get();
}

bool CJorWindowManager::DestroyWindow(int id) {
    if (!IsWindowId(id)) {
        FatalStop("範囲外のiHWnd　JORWND_WINDOW_MAXSIZE以下でお願い iHWnd=%d", id);
        return false;
    }
    const std::unique_ptr<CJorWindow> window = std::move(m_pWindow[id]);
    if (!window) return false;
    std::ranges::replace(m_iPriority, id, kNoWindow);
    ForEachWindow([&](CJorWindow& other) { other.ForgetWindow(*window); });
    return true;
}

CJorWindow* CJorWindowManager::GetWindow(int id) const {
    if (IsWindowId(id)) return m_pWindow[id].get();
    if (id != kNoWindow) FatalStop("範囲外ウインドウを取得しようとした iWnd=%d", id);
    return nullptr;
}

void CJorWindowManager::Update() {
    DropFocusOnPress();
    KeepTextInputState();
    ForEachWindow([](CJorWindow& window) { window.FrameMoveParts(); });
    LayoutByDepth();
    ForEachWindow([](CJorWindow& window) { window.FrameMoveLayout(); });
    ForEachWindow([](CJorWindow& window) { window.UpdateScrollStatus(); });
}

void CJorWindowManager::DropFocusOnPress() {
    if (!GetGlobalInput()) return;
    const std::optional<PressTarget> target = FindPressTarget(WEVENT_LDOWN_ON);
    if (!target || target->part->iPartsID == PartKind::EditBox) return;
    SetAllEditBoxesFocus(false);
    SwitchTextInputOff();
}

void CJorWindowManager::LayoutByDepth() {
    constexpr int kUnknown = -1;
    std::array<int, JORWND_WINDOW_MAXSIZE> iDepth;
    iDepth.fill(kUnknown);

    bool laidOutAny = true;
    for (int depth = 0; laidOutAny; ++depth) {
        laidOutAny = false;
        ForEachWindow([&](CJorWindow& window) {
            const int parent = window.GetParentId();
            const bool isDue = depth == 0 ? parent == kNoWindow : parent != kNoWindow && iDepth[parent] == depth - 1;
            if (!isDue) return;
            iDepth[window.GetId()] = depth;
            window.LayoutParts();
            laidOutAny = true;
        });
    }
    ForEachWindow([](const CJorWindow& window) {
        const bool isOrphan = window.GetParentId() != kNoWindow && !window.GetParentWindow();
        if (isOrphan) FatalStop("おかしなウインドウ iHWnd=%d", window.GetId());
    });
}

void CJorWindowManager::FrameMoveWindows() {
    ForEachWindow([](CJorWindow& window) { window.RefreshEvents(); });
}

void CJorWindowManager::DrawBalloons() {
    if (!bEnable) return;
    for (const int id : Reversed(m_iPriority)) {
        CJorWindow* window = GetWindow(id);
        if (!window) continue;
        window->ClampToView();
        window->DrawImages();
        DrawWindowText(GetJorFont(), *window);
    }
}

void CJorWindowManager::MoveInPriority(CJorWindow& window, PriorityMove move) {
    const auto slot = std::ranges::find(m_iPriority, window.GetId());
    if (slot == m_iPriority.end()) {
        FatalStop("ウインドウがない、バグ! iHWnd=%d", window.GetId());
        return;
    }
    if (move == PriorityMove::ToFront) std::rotate(m_iPriority.begin(), slot, slot + 1);
    if (move == PriorityMove::ToBack) std::rotate(slot, slot + 1, m_iPriority.end());
    RaiseChildren(window);
}

void CJorWindowManager::RaiseChildren(CJorWindow& window) {
    std::vector<CJorWindow*> children;
    for (const auto& other : m_pWindow) {
        if (other && other->GetParentId() == window.GetId()) children.push_back(other.get());
    }
    for (const CJorWindow* child : children) {
        // By way of the last slot, from where the windows between close up.
        const auto slot = std::ranges::find(m_iPriority, child->GetId());
        std::rotate(slot, slot + 1, m_iPriority.end());
        const auto parentSlot = std::find(m_iPriority.begin(), m_iPriority.end() - 1, window.GetId());
        std::rotate(parentSlot, m_iPriority.end() - 1, m_iPriority.end());
    }
    for (CJorWindow* child : children) RaiseChildren(*child);
}

CJorWindow& CJorWindowManager::GetRootWindow(CJorWindow& window) const {
    CJorWindow* parent = GetWindow(window.GetParentId());
    return parent ? GetRootWindow(*parent) : window;
}

void CJorWindowManager::CloseChildWindows(const CJorWindow& window) {
    ForEachWindow([&](CJorWindow& other) {
        if (other.GetParentId() == window.GetId()) other.Close();
    });
}

void CJorWindowManager::SetAllEditBoxesFocus(bool focus) {
    ForEachWindow([&](CJorWindow& window) {
        window.ForEachPart({PartKind::EditBox}, [&](CJORWND_PARTS_TAG& box) { box.SetActive(focus); });
    });
}

void CJorWindowManager::KeepTextInputState() {
    const auto hasFocus = [](const std::unique_ptr<CJorWindow>& window) {
        return window && window->FindPart({PartKind::EditBox}, [](CJORWND_PARTS_TAG& box) { return box.bActive; });
    };
    if (std::ranges::none_of(m_pWindow, hasFocus)) SwitchTextInputOff();
}

bool CJorWindowManager::IsPointCovered(const JorPointer& pointer, int id) const {
    for (const int other : m_iPriority) {
        if (other == id) return false;
        if (other != kNoWindow && IsFrameTouched(*m_pWindow[other], pointer)) return true;
    }
    FatalStop("ターゲットとなる iHWnd は、ウインドウリストにないバグ");
    return false;
}

std::optional<CJorWindowManager::PressTarget> CJorWindowManager::FindPressTarget(JorEventCode code,
                                                                                 JORWND_WEVENT_DAT* out) {
    const std::optional<JorPointer> pointer = JorPointer::Read();
    if (!pointer) {
        FatalStop("カーソル情報なし");
        return std::nullopt;
    }
    for (const int id : m_iPriority) {
        CJorWindow* window = GetWindow(id);
        if (!window || !IsFrameTouched(*window, *pointer)) continue;
        CJORWND_PARTS_TAG* part = window->FindPartAt(*pointer);
        if (part && window->HandleEvents(code, part, out)) return PressTarget{window, part};
    }
    return std::nullopt;
}

int CJorWindowManager::AllocView() {
    const int slot = TakeFirstFree(bViewUsed);
    if (slot < 0) FatalStop("空き　View　がない　JORWND_VIEW_ALL_MAXSIZE　拡張必要");
    return slot;
}

int CJorWindowManager::AllocComponent() {
    const int slot = TakeFirstFree(bComponentUsed);
    if (slot < 0) FatalStop("空き　Component　がない　JORWND_COMPONENT_ALL_MAXSIZE　拡張必要");
    return slot;
}

std::span<JorListEntry> CJorWindowManager::AllocListEntries(int count) {
    constexpr int kExhausted = JORWND_LISTBUF_SIZEMAX - 1;
    const int iListBufTop = iListBufUsed;
    iListBufUsed = std::min(iListBufUsed + count, kExhausted);
    if (iListBufUsed == kExhausted) {
        FatalStop("JORWND_LISTBUF_SIZEMAX over 拡張必要");
        return {};
    }
    return std::span(m_ListBuf).subspan(iListBufTop, count);
}
