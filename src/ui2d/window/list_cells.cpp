#include "ui2d/window/list_cells.h"

#include <algorithm>

#include "core/util/reversed.h"
#include "ui2d/window/jor_window.h"
#include "ui2d/window/part_checks.h"

int SumColumnWidths(std::span<const int> widths, int n) {
    if (widths.empty()) {
        FatalStop("横幅値未設定");
        return 0;
    }
    if (n >= kJorMaxListColumns || n > std::ssize(widths)) {
        FatalStop("横幅サイズオーバーです");
        return 0;
    }
    int sum = 0;
    for (const int width : widths.first(std::max(n, 0))) {
        if (width == 0) FatalStop("セルピクセル幅ゼロを検出　SetCellPixelW_Listbox() を事前にセットしておく必要あり");
        sum += width;
    }
    return sum;
}

void ForEachVisibleCell(const CJORWND_LISTBOX& list, const char* overrunMessage,
                        const std::function<void(const VisibleCell&)>& visit) {
    const JorListBody& body = list.body;
    const int rowHeight = CJorWindow::GetListBoxRowHeight(&list);
    if (!RequireColumns(list) || rowHeight < 1) return;
    const int rowsLeft = CJorWindow::CountListBoxRows(&list) - body.iFirstRow;
    const int rows = std::min((list.rect.height - 1) / rowHeight + 1, rowsLeft);

    for (int row = 0; row < rows; ++row) {
        for (int column = std::max(body.iFirstColumn, 0); column < list.iColumns; ++column) {
            JorListEntry* entry = list.FindEntry((body.iFirstRow + row) * list.iColumns + column);
            if (!entry) {
                FatalStop("%s", overrunMessage);
                continue;
            }
            const int x =
                SumColumnWidths(body.iCellPixelW, column) - SumColumnWidths(body.iCellPixelW, body.iFirstColumn);
            visit({*entry,
                   column,
                   {.x = x, .y = row * rowHeight, .width = body.iCellPixelW[column], .height = rowHeight}});
        }
    }
}

void ForEachRowPart(const JorListEntry& entry, const std::function<void(CJORWND_PARTS_TAG&)>& visit) {
    for (CJORWND_PARTS_TAG* part : Reversed(entry.m_RowParts)) {
        if (!part) continue;
        if (part->bCreated) {
            visit(*part);
        } else {
            FatalStop("リストの子パーツが未作成");
        }
    }
}
