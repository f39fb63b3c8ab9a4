#pragma once

#include "lobby/app/chat_history.h"
#include "lobby/dialogs/controls/limited_edit.h"

namespace lobby {

/// The chat's input line. Up and Down bring back what was sent, unless the input method is using them.
class CChatEdit final : public LimitedEdit {
public:
    explicit CChatEdit(QWidget* parent);

    /// Moves the line into the history and returns it.
    std::string TakeLine();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    ChatHistory history_;
    bool composing_ = false;
};

}  // namespace lobby
