#include "lobby/dialogs/controls/limited_edit.h"

#include <QValidator>

#include "lobby/app/text_checks.h"
#include "lobby/dialogs/look.h"
#include "platform/text/encoding.h"

namespace lobby {
namespace {

/// What does not fit is taken from in front of the caret, that is from what was just typed or pasted.
class ByteLimit final : public QValidator {
public:
    ByteLimit(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}

    State validate(QString& input, int& caret) const override {
        input.removeIf([](QChar c) { return c < u' '; });
        const std::string tail = CutToBytes(input.mid(caret).toStdString(), maxBytes_);
        const std::size_t room = maxBytes_ - platform::Utf8ToCp932(tail).size();
        const QString head = ToQt(CutToBytes(input.left(caret).toStdString(), room));
        input = head + ToQt(tail);
        caret = static_cast<int>(head.size());
        return Acceptable;
    }

private:
    std::size_t maxBytes_;
};

}  // namespace

LimitedEdit::LimitedEdit(int maxBytes, QWidget* parent) : QLineEdit(parent) {
    setValidator(new ByteLimit(maxBytes, this));
}

}  // namespace lobby
