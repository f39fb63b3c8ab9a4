// List boxes: their rows, and selecting them.

#include <algorithm>

#include "ui2d/window/jor_window.h"
#include "ui2d/window/part_checks.h"
#include "ui2d/window/part_text.h"

namespace {

constexpr const char* kNoSuchRow = "m_ListBox[iIDOFS].body.iListBuf_Size over!!!";
constexpr const char* kNoSuchStyleRow = "m_ListBox[iIDOFS].body.iListBuf_Size を超える指定";

/// The entries of a list box from `row` on; none, with a fatal stop, unless there is such a row.
std::span<JorListEntry> EntriesFrom(const CJORWND_PARTS_TAG* listBox, int row, const char* message) {
    const auto* list = Require<CJORWND_LISTBOX>(listBox);
    if (!list) return {};
    if (list->FindEntry(row)) return list->body.entries.subspan(row);
    FatalStop("%s", message);
    return {};
}

/// An entry's style and window belong to its place, and do not move with its content.
void MoveContent(const JorListEntry& from, JorListEntry& to) {
    to.text = from.text;
    to.m_RowParts = from.m_RowParts;
}

bool HasText(const JorListEntry& entry) {
    return entry.text.GetLength() > 0;
}

bool IsFilled(const JorListEntry& entry) {
    return HasText(entry) || std::ranges::any_of(entry.m_RowParts, [](const auto* part) { return part != nullptr; });
}

std::span<JorListEntry> RowEntries(const CJORWND_LISTBOX& list, int row) {
    const int first = row * list.iColumns;
    return list.body.entries.subspan(first, std::min(list.iColumns, list.EntryCount() - first));
}

void SetStyles(std::span<JorListEntry> entries, RowStyle style) {
    for (JorListEntry& entry : entries) entry.byRowStyle = style;
}

void ToggleSelection(const CJORWND_LISTBOX& list, std::span<JorListEntry> row) {
    const bool wasSelected = row.front().byRowStyle == RowStyle::Selected;
    if (!wasSelected && list.iSelectMode == SelectMode::Single) SetStyles(list.body.entries, RowStyle::Normal);
    SetStyles(row, wasSelected ? RowStyle::Normal : RowStyle::Selected);
}

/// For the row under the cursor.
void UpdateSelection(const CJORWND_LISTBOX& list, std::span<JorListEntry> row, bool clicked) {
    if (list.iSelectMode == SelectMode::FollowCursor) {
        SetStyles(list.body.entries, RowStyle::Normal);
    } else if (clicked) {
        ToggleSelection(list, row);
    }
    if (row.front().byRowStyle == RowStyle::Normal) SetStyles(row, RowStyle::Highlighted);
}

void OpenRowWindow(JorListEntry& entry, int rowTop) {
    CJorWindow* child = entry.m_pRowWindow;
    if (!child) return;
    entry.bRowWindowOpen = true;
    child->FitToListBox();
    child->SetPosition({0, rowTop});
    child->SetOpenAction(OpenAction::InPlace);
}

}  // namespace

void CJorWindow::InsertListRow(Part* listBox, const char16_t* text, int row) {
    const std::span<JorListEntry> entries = EntriesFrom(listBox, row, kNoSuchRow);
    if (entries.empty()) return;
    // Taken first: the text may be one of the pool's, which every assignment may move.
    const JorListEntry inserted{.text = JSTR::CJorString(text)};
    for (std::size_t i = entries.size() - 1; i > 0; --i) MoveContent(entries[i - 1], entries[i]);
    MoveContent(inserted, entries.front());
}

void CJorWindow::DeleteListRow(Part* listBox, int row) {
    const std::span<JorListEntry> entries = EntriesFrom(listBox, row, kNoSuchRow);
    if (entries.empty()) return;
    for (std::size_t i = 1; i < entries.size(); ++i) MoveContent(entries[i], entries[i - 1]);
    MoveContent({}, entries.back());
}

void CJorWindow::AttachListRowPart(Part* listBox, Part* child, int row, bool detach) {
    const std::span<JorListEntry> entries = EntriesFrom(listBox, row, kNoSuchRow);
    if (entries.empty() || !RequireCreated(child)) return;

    auto& slots = entries.front().m_RowParts;
    const auto slot = std::ranges::find(slots, detach ? child : nullptr);
    if (slot == slots.end()) {
        FatalStop("%s", detach ? "デタッチするパーツはなかった　バグ" : "JORWND_LISTBOX_CHILDPARTS_MAXSIZE over!!!");
        return;
    }
    *slot = detach ? nullptr : child;
    child->bInCell = !detach;
}

int CJorWindow::CountListBoxRows(const Part* listBox) {
    const auto* list = Require<CJORWND_LISTBOX>(listBox);
    if (!list || !RequireColumns(*list)) return 0;
    int rows = 0;
    while (rows < list->EntryCount() / list->iColumns && IsFilled(RowEntries(*list, rows).front())) ++rows;
    return rows;
}

int CJorWindow::GetListBoxRowHeight(const Part* listBox) {
    const auto* list = Require<CJORWND_LISTBOX>(listBox);
    if (!list) return 0;
    return list->body.iRowHeight > 0 ? list->body.iRowHeight : GetCharCellSize(*list).height;
}

RowStyle CJorWindow::GetListRowStyle(const Part* listBox, int row) {
    const std::span<JorListEntry> entries = EntriesFrom(listBox, row, kNoSuchStyleRow);
    return entries.empty() ? RowStyle::None : entries.front().byRowStyle;
}

void CJorWindow::SetListRowStyle(Part* listBox, int row, RowStyle style) {
    if (row == kAllRows) {
        if (const JorListBody* body = GetListBoxBody(listBox)) SetStyles(body->entries, style);
    } else if (const std::span<JorListEntry> entries = EntriesFrom(listBox, row, kNoSuchStyleRow); !entries.empty()) {
        entries.front().byRowStyle = style;
    }
}

int CJorWindow::GetListFirstRow(const Part* listBox) {
    const auto* list = Require<CJORWND_LISTBOX>(listBox);
    return list ? list->body.iFirstRow : 0;
}

void CJorWindow::SetListFirstRow(Part* listBox, int row) {
    if (JorListBody* body = GetListBoxBody(listBox)) body->iFirstRow = row;
}

int CJorWindow::GetListFirstColumn(const Part* listBox) {
    const auto* list = Require<CJORWND_LISTBOX>(listBox);
    return list ? list->body.iFirstColumn : 0;
}

void CJorWindow::SetListFirstColumn(Part* listBox, int column) {
    if (JorListBody* body = GetListBoxBody(listBox)) body->iFirstColumn = column;
}

int CJorWindow::GetListColumns(const Part* listBox) {
    const auto* list = Require<CJORWND_LISTBOX>(listBox);
    return list ? list->iColumns : 0;
}

void CJorWindow::SetCellPixelW_Listbox(Part* listBox, std::span<const int> widths) {
    auto* list = Require<CJORWND_LISTBOX>(listBox);
    const auto columns = static_cast<int>(widths.size());
    if (!list || SumColumnWidths(widths, columns) == 0) return;
    std::ranges::copy(widths, list->body.iCellPixelW.begin());
    list->iColumns = columns;
}

bool CJorWindow::IsListSelectable(const Part* listBox) {
    const auto* list = Require<CJORWND_LISTBOX>(listBox);
    return list && list->bSelectable;
}

SelectMode CJorWindow::GetListSelectMode(const Part* listBox) {
    const auto* list = Require<CJORWND_LISTBOX>(listBox);
    return list ? list->iSelectMode : SelectMode::FollowCursor;
}

void CJorWindow::SetListSelectMode(Part* listBox, SelectMode mode) {
    auto* list = Require<CJORWND_LISTBOX>(listBox);
    if (!list) return;
    list->bSelectable = true;
    list->iSelectMode = mode;
}

JorListBody* CJorWindow::GetListBoxBody(Part* listBox) {
    auto* list = Require<CJORWND_LISTBOX>(listBox);
    return list ? &list->body : nullptr;
}

std::optional<ListCell> CJorWindow::HitListBoxCell(const Part* listBox, JorPoint point) {
    const auto* list = Require<CJORWND_LISTBOX>(listBox);
    if (!list || !RequireColumns(*list)) return std::nullopt;
    const JorListBody& body = list->body;
    const int rowHeight = GetListBoxRowHeight(list);
    if (rowHeight < 1 || list->rect.width / list->iColumns == 0 || point.x < 0 || point.y < 0) return std::nullopt;

    // The columns are found where the draw puts them, from the first one shown: summing the widths from column 0
    // and adding the scroll afterwards would, with columns of unequal width scrolled sideways, hit a neighbour.
    const int x = SumColumnWidths(body.iCellPixelW, body.iFirstColumn) + point.x;
    ListCell cell{.row = body.iFirstRow + point.y / rowHeight};
    while (cell.column < list->iColumns && SumColumnWidths(body.iCellPixelW, cell.column + 1) <= x) ++cell.column;
    if (cell.column == list->iColumns) return std::nullopt;

    const JorListEntry* entry = list->FindEntry(cell.row * list->iColumns + cell.column);
    return entry && HasText(*entry) ? std::optional(cell) : std::nullopt;
}

JorSize CJorWindow::MeasureListBox(const Part* listBox, float scale, const TextOptions& layout) {
    constexpr int kMarkerRoom = 8;
    const auto* list = Require<CJORWND_LISTBOX>(listBox);
    if (!list) return {};

    JorSize size;
    for (const JorListEntry& entry : list->body.entries) {
        if (!HasText(entry)) break;
        size.width = std::max(size.width, MeasureText(entry.text, scale, layout).width);
        size.height += GetListBoxRowHeight(list);
    }
    if (list->bRowWindows) size.width += kMarkerRoom;
    return size;
}

void CJorWindow::UpdateListBoxInput(CJORWND_LISTBOX& list) {
    JORWND_WEVENT_DAT event;
    if (!list.bSelectable && !list.bRowWindows) return;
    if (!HandleEvents(WEVENT_CELL_OVER, &list, &event) || !list.FindEntry(event.iCellRow * list.iColumns)) return;
    const std::span<JorListEntry> row = RowEntries(list, event.iCellRow);

    if (list.bSelectable) UpdateSelection(list, row, HandleEvents(WEVENT_CELL_CLICK, &list));
    if (list.bRowWindows) {
        CloseListChildWindows();
        OpenRowWindow(row.front(), event.iCellRow * GetListBoxRowHeight(&list));
    }
}
