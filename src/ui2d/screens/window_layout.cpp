#include "ui2d/screens/window_layout.h"

#include <vector>

CJorWindow::Part* AddShownPart(CJorWindow& window, PartKind kind, int index, JorSize size,
                               std::span<const JorImageRecord> images) {
    CJorWindow::Part* part = window.CreateParts(kind, index, images);
    CJorWindow::SetPartRect(part, {.width = size.width, .height = size.height});
    CJorWindow::SetPartShown(part, true);
    return part;
}

void SetNinePatch(CJorWindow::Part* part, std::string_view image, const std::array<TexelBand, 3>& columns,
                  const std::array<TexelBand, 3>& rows) {
    std::vector<JorImageRecord> chips;
    for (const TexelBand& row : rows) {
        for (const TexelBand& column : columns)
            chips.push_back({image, column.start, row.start, column.length, row.length});
    }
    CJorWindow::SetTexMap(part, chips, 3, 3, PartState::Normal, {1, 1, 1, 1});
}
