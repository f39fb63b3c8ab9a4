#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

#include "core/app/kr_frame.h"
#include "ui2d/dialogs/game_dialogs.h"
#include "ui2d/dialogs/modeless_dialog.h"
#include "ui2d/screens/lighting_settings.h"
#include "ui2d/screens/pel_cmd_mng.h"

namespace {

constexpr int kLongestValue = 259;

/// Its switches act at once and are not stored; its numbers are applied and stored together.
class LightingDialog final : public ModelessDialog {
public:
    LightingDialog(QWidget& owner, KrFrame& frame) : ModelessDialog(owner, "影調整用"), frame_(frame) {
        PostProcess& post = frame.postProcess;
        Column().addLayout(switches_);
        AddSwitch("光映りこみ", post.Hdr() && post.Hdr()->toneMapOn, [&post](bool on) {
            if (post.Hdr()) post.Hdr()->toneMapOn = on;
        });
        AddSwitch("影", post.on.shadows, [&post](bool on) { post.on.shadows = on; }).setEnabled(frame.IsSkyLoaded());

        auto* rows = new QFormLayout;
        Column().addLayout(rows);
        for (const LightingSetting& setting : LightingSettings()) {
            auto* box = new QLineEdit(QString::fromStdString(setting.Text(frame)));
            box->setMaxLength(kLongestValue);
            box->setObjectName(QString::fromUtf8(setting.key));
            rows->addRow(setting.label, box);
            boxes_.push_back(box);
        }

        QHBoxLayout& buttons = AddButtonRow();
        AddButton(buttons, "適用", [this] { Apply(); });
        AddCloseButton(buttons, "終了");
        WhenClosed([] { gpPelInterface->OnDebugDialogClosed(); });
    }

private:
    QCheckBox& AddSwitch(const char* title, bool on, std::function<void(bool)> set) {
        auto* box = new QCheckBox("ON/OFF");
        box->setChecked(on);
        connect(box, &QCheckBox::toggled, this, std::move(set));

        auto* group = new QGroupBox(title);
        (new QVBoxLayout(group))->addWidget(box);
        switches_->addWidget(group);
        return *box;
    }

    void Apply() const {
        const std::size_t rows = boxes_.size();
        for (std::size_t n = 0; n < rows; ++n) {
            const std::size_t i = (n + kRowsAppliedLast) % rows;
            LightingSettings()[i].Apply(frame_, boxes_[i]->text().toStdString());
        }
    }

    KrFrame& frame_;
    QHBoxLayout* switches_ = new QHBoxLayout;
    std::vector<QLineEdit*> boxes_;
};

}  // namespace

void ShowLightingDialog(QWidget& owner) {
    (new LightingDialog(owner, *GetKrFrame()))->Open();
}
