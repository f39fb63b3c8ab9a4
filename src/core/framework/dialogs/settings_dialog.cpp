#include "core/framework/dialogs/settings_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Field = SettingsForm::Field;

class SettingsView final : public QDialog {
public:
    SettingsView(SettingsForm& form, QWidget* parent) : QDialog(parent), form_(form), rows_(new QFormLayout(this)) {
        setWindowTitle("画面モード設定");
        rows_->setSizeConstraint(QLayout::SetFixedSize);
        AddList("ディスプレイアダプタ", Field::Adapter);
        AddScreenChoice(SettingsForm::kWindowText);
        AddScreenChoice(SettingsForm::kFullScreenText);
        AddList("フォーマット", Field::AdapterFormat);
        AddList("解像度", Field::Resolution);
        AddList("リフレッシュレート", Field::RefreshRate);

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttons->button(QDialogButtonBox::Cancel)->setText("キャンセル");
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        rows_->addRow(buttons);
        Refresh();
    }

private:
    void AddList(const char* label, Field field) {
        auto* box = new QComboBox;
        rows_->addRow(label, box);
        connect(box, &QComboBox::activated, this, [this, field](int item) { Choose(field, item); });
        refreshers_.emplace_back([this, box, field] {
            const SettingsForm::List& list = form_.Get(field);
            box->clear();
            for (const std::string& item : list.items) box->addItem(QString::fromStdString(item));
            box->setCurrentIndex(list.selected);
            box->setEnabled(list.enabled);
        });
    }

    void AddScreenChoice(const char* text) {
        auto* button = new QRadioButton(text);
        rows_->addRow(button);
        const auto item = [this, text] {
            const std::vector<std::string>& items = form_.Get(Field::Screen).items;
            return static_cast<int>(std::ranges::find(items, text) - items.begin());
        };
        connect(button, &QRadioButton::clicked, this, [this, item] { Choose(Field::Screen, item()); });
        refreshers_.emplace_back([this, button, item] {
            const SettingsForm::List& list = form_.Get(Field::Screen);
            button->setEnabled(item() < std::ssize(list.items));
            button->setChecked(item() == list.selected);
        });
    }

    void Choose(Field field, int item) {
        form_.Select(field, item);
        Refresh();
    }

    void Refresh() {
        for (const auto& refresh : refreshers_) refresh();
    }

    SettingsForm& form_;
    QFormLayout* rows_;
    std::vector<std::function<void()>> refreshers_;
};

}  // namespace

bool CD3DSettingsDialog::ShowDialog(platform::Window& owner) {
    return owner.DialogParent() && SettingsView(form_, owner.DialogParent()).exec() == QDialog::Accepted;
}
