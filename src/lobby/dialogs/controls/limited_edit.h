#pragma once

#include <QLineEdit>
#include <string>

namespace lobby {

/// A line edit that holds only what code page 932 can say, and at most so many of its bytes.
class LimitedEdit : public QLineEdit {
public:
    LimitedEdit(int maxBytes, QWidget* parent);

    std::string Text() const { return text().toStdString(); }
};

/// Sixteen hidden bytes.
class PasswordEdit final : public LimitedEdit {
public:
    explicit PasswordEdit(QWidget* parent) : LimitedEdit(kMaxBytes, parent) { setEchoMode(Password); }

private:
    static constexpr int kMaxBytes = 16;
};

}  // namespace lobby
