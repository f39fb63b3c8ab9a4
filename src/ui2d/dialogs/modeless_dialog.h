#pragma once

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <functional>

/// A dialog beside the running game. It belongs to its owner, and deletes itself when it is closed.
class ModelessDialog : public QDialog {
public:
    ModelessDialog(QWidget& owner, const QString& title);

    /// Shows it in the middle of its owner.
    void Open();
    /// Not called when the dialog goes with its owner.
    void WhenClosed(std::function<void()> action) { connect(this, &QDialog::finished, this, std::move(action)); }

    QVBoxLayout& Column() { return *column_; }
    /// Adds a row at the bottom, whose buttons stand at its right.
    QHBoxLayout& AddButtonRow();
    QPushButton& AddButton(QBoxLayout& layout, const QString& text, std::function<void()> action);
    void AddCloseButton(QBoxLayout& layout, const QString& text);

private:
    QVBoxLayout* column_;
};
