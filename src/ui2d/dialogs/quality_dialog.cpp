#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "ui2d/dialogs/game_dialogs.h"
#include "ui2d/dialogs/modeless_dialog.h"
#include "ui2d/screens/quality_form.h"

namespace {

class QualityDialog final : public ModelessDialog {
public:
    explicit QualityDialog(QWidget& owner) : ModelessDialog(owner, "画質設定") {
        auto* group = new QGroupBox("モード設定");
        group->setLayout(levels_);
        AddLevel(QualityLevel::Highest, "最高品質モード");
        AddLevel(QualityLevel::High, "高品質モード");
        AddLevel(QualityLevel::Middle, "中品質モード");
        AddLevel(QualityLevel::Low, "低品質モード");

        recommendation_->setAlignment(Qt::AlignTop);
        recommendation_->setMargin(8);
        recommendation_->setMinimumWidth(
            fontMetrics().size(0, QualityForm::Recommendation(QualityLevel::High)).width() + 24);

        auto* row = new QHBoxLayout;
        row->addWidget(group);
        row->addWidget(recommendation_);
        Column().addLayout(row);

        QHBoxLayout& buttons = AddButtonRow();
        AddButton(buttons, "決定", [this] {
            form_.Apply();
            accept();
        });
        AddCloseButton(buttons, "キャンセル");
        for (QRadioButton* button : group->findChildren<QRadioButton*>()) {
            if (button->isChecked()) button->setFocus();
        }
        WhenClosed([] { gpPelInterface->OnQualityDialogClosed(); });
    }

private:
    void AddLevel(QualityLevel level, const char* text) {
        auto* button = new QRadioButton(text);
        levels_->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this, level](bool checked) {
            if (!checked) return;
            form_.selection = level;
            recommendation_->setText(QualityForm::Recommendation(level));
        });
        button->setEnabled(QualityForm::IsAvailable(level));
        button->setChecked(level == form_.selection);
    }

    QualityForm form_;
    QVBoxLayout* levels_ = new QVBoxLayout;
    QLabel* recommendation_ = new QLabel;
};

}  // namespace

void ShowQualityDialog(QWidget& owner) {
    (new QualityDialog(owner))->Open();
}
