#include "lobby/dialogs/controls/chat_edit.h"

#include <QKeyEvent>

#include "lobby/dialogs/look.h"

namespace lobby {
namespace {

constexpr int kMaxChatBytes = 120;

}  // namespace

CChatEdit::CChatEdit(QWidget* parent) : LimitedEdit(kMaxChatBytes, parent) {}

std::string CChatEdit::TakeLine() {
    const std::string line = Text();
    history_.Add(line);
    clear();
    return line;
}

void CChatEdit::keyPressEvent(QKeyEvent* event) {
    LimitedEdit::keyPressEvent(event);
    // Enter has sent the line. The window would take it for "exit".
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
}

void CChatEdit::keyReleaseEvent(QKeyEvent* event) {
    const bool up = event->key() == Qt::Key_Up;
    if (composing_ || (!up && event->key() != Qt::Key_Down)) return LimitedEdit::keyReleaseEvent(event);
    if (const auto line = up ? history_.Older() : history_.Newer()) setText(ToQt(*line));
}

void CChatEdit::inputMethodEvent(QInputMethodEvent* event) {
    composing_ = !event->preeditString().isEmpty();
    LimitedEdit::inputMethodEvent(event);
}

}  // namespace lobby
