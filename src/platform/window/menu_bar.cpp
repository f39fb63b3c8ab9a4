#include "platform/window/menu_bar.h"

#include <QApplication>
#include <QTimer>

namespace platform {

MenuBar::MenuBar(Window& window, const std::vector<Menu>& menus, QWidget& focusAfterUse)
    : window_(window), focusAfterUse_(focusAfterUse) {
    setNativeMenuBar(false);
    for (const Menu& menu : menus) {
        QMenu* dropDown = addMenu(QString::fromStdString(menu.title));
        connect(dropDown, &QMenu::aboutToShow, this, [this] { window_.Dispatch(MenuOpened{}); });
        connect(dropDown, &QMenu::aboutToHide, this, [this] { OnDropDownHidden(); });
        for (const MenuItem& item : menu.items) AddItem(*dropDown, item);
    }
}

void MenuBar::AddItem(QMenu& dropDown, const MenuItem& item) {
    if (item.kind == MenuItem::Kind::Separator) {
        dropDown.addSeparator();
        return;
    }
    QAction* action = dropDown.addAction(QString::fromStdString(item.text));
    action->setCheckable(item.kind == MenuItem::Kind::Check);
    action->setChecked(item.checked);
    actions_[item.id] = action;
    connect(action, &QAction::triggered, this, [this, id = item.id] {
        ShowState(id, window_.MenuState(id));  // Undoes the toolkit's own toggle.
        window_.Dispatch(MenuCommand{id});
    });
}

void MenuBar::ShowState(int id, const MenuItemState& state) {
    QAction& action = *actions_.at(id);
    action.setChecked(state.checked);
    action.setEnabled(!state.grayed);
    action.setVisible(!state.removed);
}

void MenuBar::OnDropDownHidden() {
    window_.Dispatch(MenuClosed{});
    // Later, because a neighbouring drop-down may be about to open. The bar puts out its own highlight: clearing its
    // active item by hand would leave it opening a menu for the pointer that passes, and the click that follows would
    // shut that menu again.
    QTimer::singleShot(0, this, [this] {
        if (QApplication::activePopupWidget()) return;
        focusAfterUse_.setFocus();
    });
}

// The base class watches for Alt alone in order to take the keyboard; in a game that only loses keys.
bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
    return event->type() != QEvent::ShortcutOverride && QMenuBar::eventFilter(watched, event);
}

}  // namespace platform
