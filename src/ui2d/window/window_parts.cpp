// Making, finding and destroying the parts of a window.

#include <algorithm>

#include "core/util/debug.h"
#include "ui2d/window/jor_window_manager.h"

namespace {

bool InRange(int index, int size) {
    return index >= 0 && index < size;
}

bool RequireIndex(int index, int size, const char* message) {
    if (!InRange(index, size)) FatalStop("%s", message);
    return InRange(index, size);
}

template <typename Kind>
void ResetAs(CJORWND_PARTS_TAG& part) {
    static_cast<Kind&>(part) = Kind();
}

/// Back to how it was before its creation, with its images, texts and events released.
void Reset(CJORWND_PARTS_TAG& part) {
    switch (part.iPartsID) {
        case PartKind::Frame: return ResetAs<CJORWND_FRAMERECT>(part);
        case PartKind::Component: return ResetAs<CJORWND_COMPONENT>(part);
        case PartKind::View: return ResetAs<CJORWND_VIEWRECT>(part);
        case PartKind::EditBox: return ResetAs<CJORWND_EDITBOX>(part);
        case PartKind::ListBox:
            std::ranges::fill(static_cast<CJORWND_LISTBOX&>(part).body.entries, JorListEntry());
            return ResetAs<CJORWND_LISTBOX>(part);
    }
}

void LoadStateImages(CJORWND_PARTS_TAG& part, std::span<const JorImageRecord> records) {
    for (std::size_t state = 0; state < std::min(records.size(), part.m_Image.size()); ++state) {
        part.m_Image[state] = JorImage::Load(records[state]);
    }
    if (records.empty() || records.front().name.empty()) return;
    part.bDrawImage = true;
    part.bStretchImage = false;
    part.fColor = {1, 1, 1, 1};
}

int LimitRows(int rows) {
    if (rows > JORWND_LINE_SIZEMAX)
        FatalStop("設定可能最大サイズを超えた JORWND_LINE_SIZEMAX 拡張必要だが、、控えめに");
    return std::clamp(rows, 0, JORWND_LINE_SIZEMAX);
}

}  // namespace

template <int Size>
void CJorWindow::SlotTable<Size>::Set(int index, int slot) {
    slots[index] = slot;
    count = std::max(count, index + 1);
    while (count > 0 && slots[count - 1] == kNoSlot) --count;
}

CJORWND_PARTS_TAG* CJorWindow::CreateParts(PartKind kind, int index, std::span<const JorImageRecord> images, int rows) {
    const bool pooled = kind == PartKind::Component || kind == PartKind::View;
    if (pooled && !ClaimPoolSlot(kind, index)) return nullptr;
    Part* part = GetPart(kind, index);
    if (!part) return nullptr;
    if (!pooled && part->bCreated) FatalStop("すでに作成されたパーツに対してCreateParts()が行われた。バグ");
    if (part == &pManager->ViewAt(kNoSlot)) FatalStop("Null Viewに対してクリエイトしようとした");

    Reset(*part);
    part->iIDOFS = index;
    part->bCreated = true;
    LoadStateImages(*part, images);
    if (kind == PartKind::ListBox) m_ListBox[index].body.entries = pManager->AllocListEntries(LimitRows(rows));
    return part;
}

bool CJorWindow::ClaimPoolSlot(PartKind kind, int index) {
    const auto claim = [&](auto& table, auto alloc, const char* overMessage, const char* tableName) {
        if (!RequireIndex(index, std::ssize(table.slots), overMessage)) return false;
        if (table.slots[index] != kNoSlot) {
            FatalStop("すでに作成されたパーツ %s[iIDOFS] に対してCreateParts()が行われた。バグ", tableName);
            return false;
        }
        table.Set(index, (pManager->*alloc)());
        return true;
    };
    if (kind == PartKind::View) {
        return claim(m_iView, &CJorWindowManager::AllocView, "JORWND_VIEW_INDEX_MAXSIZE over！ 拡張お願いします。",
                     "m_iView");
    }
    return claim(m_iComponent, &CJorWindowManager::AllocComponent,
                 "JORWND_COMPONENT_INDEX_MAXSIZE over！ 拡張お願いします。", "m_iComponent");
}

void CJorWindow::ReturnPoolSlot(const Part& part) {
    const auto giveBack = [&](auto& table, auto release) {
        if (const int slot = table.slots[part.iIDOFS]; slot != kNoSlot) (pManager->*release)(slot);
        table.Set(part.iIDOFS, kNoSlot);
    };
    if (part.iPartsID == PartKind::View) giveBack(m_iView, &CJorWindowManager::FreeView);
    if (part.iPartsID == PartKind::Component) giveBack(m_iComponent, &CJorWindowManager::FreeComponent);
}

void CJorWindow::DestroyPart(Part* part) {
    if (!part || !part->bCreated || !Owns(*part)) return;
    ReturnPoolSlot(*part);
    Reset(*part);
}

void CJorWindow::DestroyAllParts() {
    ForEachPart([this](Part& part) { DestroyPart(&part); });
}

void CJorWindow::ForgetWindow(CJorWindow& other) {
    const auto forgetWindow = [&](CJorWindow*& link) {
        if (link == &other) link = nullptr;
    };
    const auto forgetPart = [&](Part*& link) {
        if (link && other.Owns(*link)) link = nullptr;
    };
    ForEachPart([&](Part& part) {
        forgetPart(part.pParentParts);
        if (auto* component = dynamic_cast<CJORWND_COMPONENT*>(&part)) {
            forgetWindow(component->pSheetWindow);
            forgetWindow(component->pPullDownWindow);
        }
    });
    ForEachListBox([&](CJORWND_LISTBOX& list) {
        for (JorListEntry& entry : list.body.entries) {
            forgetWindow(entry.m_pRowWindow);
            std::ranges::for_each(entry.m_RowParts, forgetPart);
        }
    });
}

CJORWND_PARTS_TAG* CJorWindow::GetPart(PartKind kind, int index) {
    const auto within = [&](int size, const char* advice) {
        if (!InRange(index, size)) FatalStop("パーツ　iIDOFS　範囲外（%s", advice);
        return InRange(index, size) ? &PartAt(kind, index) : nullptr;
    };
    switch (kind) {
        case PartKind::Frame: return within(1, "フレームは一つだけにして下さい");
        case PartKind::Component: return within(JORWND_COMPONENT_INDEX_MAXSIZE, "JORWND_COMPONENT_MAXSIZEを増やす)");
        case PartKind::View: return within(JORWND_VIEW_INDEX_MAXSIZE, "JORWND_VIEW_MAXSIZEを増やす)");
        case PartKind::EditBox: return within(JORWND_EDITBOX_MAXSIZE, "JORWND_EDITBOX_MAXSIZEを増やす)");
        case PartKind::ListBox: return within(JORWND_LISTBOX_MAXSIZE, "JORWND_LISTBOX_MAXSIZEを増やす)");
    }
    FatalStop("未対応のiPartsID");
    return nullptr;
}

CJORWND_VIEWRECT* CJorWindow::GetView(int index) {
    if (!RequireIndex(index, JORWND_VIEW_INDEX_MAXSIZE, "指定したビューは範囲外")) return nullptr;
    return &pManager->ViewAt(m_iView.slots[index]);
}

CJORWND_COMPONENT* CJorWindow::GetComponent(int index) {
    if (!RequireIndex(index, JORWND_COMPONENT_INDEX_MAXSIZE, "指定したコンポーネントは範囲外")) return nullptr;
    return &pManager->ComponentAt(m_iComponent.slots[index]);
}

int CJorWindow::PartCount(PartKind kind) const {
    switch (kind) {
        case PartKind::Component: return m_iComponent.count;
        case PartKind::View: return m_iView.count;
        case PartKind::EditBox: return JORWND_EDITBOX_MAXSIZE;
        case PartKind::ListBox: return JORWND_LISTBOX_MAXSIZE;
        default: return 1;
    }
}

CJORWND_PARTS_TAG& CJorWindow::PartAt(PartKind kind, int index) {
    switch (kind) {
        case PartKind::Component: return pManager->ComponentAt(m_iComponent.slots[index]);
        case PartKind::View: return pManager->ViewAt(m_iView.slots[index]);
        case PartKind::EditBox: return m_EditBox[index];
        case PartKind::ListBox: return m_ListBox[index];
        default: return m_Frame;
    }
}
