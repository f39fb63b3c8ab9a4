#pragma once

#include <QMenuBar>
#include <map>

#include "platform/window/window.h"

namespace platform {

/// Shows a window's menus and reports their use. The check marks belong to the window: a click changes none.
class MenuBar final : public QMenuBar {
public:
    /// `focusAfterUse` gets the keyboard back whenever the last drop-down has closed.
    MenuBar(Window& window, const std::vector<Menu>& menus, QWidget& focusAfterUse);

    void ShowState(int id, const MenuItemState& state);

private:
    void AddItem(QMenu& dropDown, const MenuItem& item);
    void OnDropDownHidden();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Window& window_;
    QWidget& focusAfterUse_;
    std::map<int, QAction*> actions_;
};

}  // namespace platform
