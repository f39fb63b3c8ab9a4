#include "ui2d/dialogs/modeless_dialog.h"

ModelessDialog::ModelessDialog(QWidget& owner, const QString& title) : QDialog(&owner), column_(new QVBoxLayout(this)) {
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    column_->setSizeConstraint(QLayout::SetFixedSize);
}

void ModelessDialog::Open() {
    adjustSize();
    move(parentWidget()->frameGeometry().center() - rect().center());
    show();
}

QHBoxLayout& ModelessDialog::AddButtonRow() {
    auto* row = new QHBoxLayout;
    row->addStretch();
    column_->addLayout(row);
    return *row;
}

QPushButton& ModelessDialog::AddButton(QBoxLayout& layout, const QString& text, std::function<void()> action) {
    auto* button = new QPushButton(text);
    layout.addWidget(button);
    connect(button, &QPushButton::clicked, this, std::move(action));
    return *button;
}

void ModelessDialog::AddCloseButton(QBoxLayout& layout, const QString& text) {
    AddButton(layout, text, [this] { reject(); });
}
