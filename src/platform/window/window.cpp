#include "platform/window/window.h"

#include <utility>

namespace platform {
namespace {

KeyCode ButtonKey(MouseButton button) {
    if (button == MouseButton::Left) return key::kLeftButton;
    return button == MouseButton::Right ? key::kRightButton : key::kMiddleButton;
}

}  // namespace

Window::Window(const std::vector<Menu>& menus) {
    for (const Menu& menu : menus) {
        for (const MenuItem& item : menu.items) {
            if (item.kind != MenuItem::Kind::Separator) menuItems_[item.id].checked = item.checked;
        }
    }
}

void Window::Dispatch(const WindowEvent& event) {
    std::visit(Overloaded{
                   [this](const KeyPressed& press) { SetDown(press.key, true); },
                   [this](const KeyReleased& release) { SetDown(release.key, false); },
                   [this](const ButtonChanged& change) {
                       SetDown(ButtonKey(change.button), change.action != ButtonAction::Release);
                   },
                   [this](const FocusChanged& change) {
                       focused_ = change.focused;
                       if (!focused_) down_ = {};
                   },
                   [this](const MenuOpened&) { down_ = {}; },
                   [this](const CompositionChanged& change) { composition_ = change.composition; },
                   [](const auto&) {},
               },
               event);
    // A copy, because a handler may replace itself.
    if (const EventHandler handler = handler_) handler(event);
}

void Window::Run(const std::function<bool()>& isActive, const std::function<void()>& runFrame) {
    while (open_) {
        ProcessEvents(!isActive());
        if (open_ && isActive()) runFrame();
    }
}

MenuItemState Window::MenuState(int id) const {
    const auto item = menuItems_.find(id);
    return item != menuItems_.end() ? item->second : MenuItemState{.removed = true};
}

void Window::ChangeMenuItem(int id, bool MenuItemState::*field, bool value) {
    const auto item = menuItems_.find(id);
    if (item == menuItems_.end()) return;
    item->second.*field = value;
    OnMenuItemChanged(id, item->second);
}

void Window::SetDown(KeyCode key, bool down) {
    if (down && !down_[key]) pressedSinceAsked_[key] = true;
    down_[key] = down;
}

bool Window::TakeKeyActivity(KeyCode key) {
    return std::exchange(pressedSinceAsked_[key], false) || down_[key];
}

InputMethodMode Window::CurrentInputMethodMode() const {
    const bool composing = !composition_.text.empty();
    return {.open = composing, .converts = composing, .fullWidth = composing, .native = composing};
}

}  // namespace platform
