// List boxes as cascading menus, whose rows open further windows.

#include "core/util/debug.h"
#include "ui2d/window/jor_window.h"
#include "ui2d/window/part_text.h"

void CJorWindow::FitToListBox() {
    ForEachListBox([this](CJORWND_LISTBOX& list) {
        if (!list.bRowWindows) return;
        if (!list.split.attached) FatalStop("フレームにAttachSplitMapされてないので、自動リサイズ不能");

        const JorPoint offset = list.body.cellOffset.front();
        const TextOptions layout{
            .startX = offset.x, .startY = offset.y, .charSpacing = list.iCharSpace, .lineSpacing = list.iLineSpace};
        const JorSize size = MeasureListBox(&list, list.fFontScale, Unboxed(layout));
        const JorSplitSides& margins = list.split.cells.front();
        m_Frame.rect.width = margins.left.value_or(0) + size.width + margins.right.value_or(0);
        m_Frame.rect.height = margins.top.value_or(0) + size.height + margins.bottom.value_or(0);
        list.body.iCellPixelW.fill(size.width);
        FollowFrame(list);
    });
}

void CJorWindow::PlaceListChildWindows(CJORWND_LISTBOX& list, unsigned direction) {
    if (!list.bRowWindows) return;
    FitToListBox();
    if (direction == 0) direction = list.body.iOpenDir;
    if (direction == 0) {
        FatalStop("親から継承しているはずの、オープン方向が存在しない（ウインドウのペアレントにミスがあるかも）");
        return;
    }
    list.body.iOpenDir = direction;

    for (const JorListEntry& entry : list.body.entries) {
        CJorWindow* child = entry.m_pRowWindow;
        if (!child) continue;
        child->ForEachListBox([&](CJORWND_LISTBOX& childList) {
            childList.body.iOpenDir = direction;
            if (direction & OpenDir::kLeft) child->position_.x = -childList.rect.width;
            if (direction & OpenDir::kRight) child->position_.x = list.rect.width;
        });
    }
}

void CJorWindow::CloseRowChildWindows(CJORWND_LISTBOX& list) {
    for (JorListEntry& entry : list.body.entries) {
        entry.bRowWindowOpen = false;
        if (CJorWindow* child = entry.m_pRowWindow) {
            child->Close();
            child->CloseListChildWindows();
        }
    }
}

void CJorWindow::CloseListChildWindows() {
    ForEachListBox([](CJORWND_LISTBOX& list) {
        if (list.bRowWindows) CloseRowChildWindows(list);
    });
}
