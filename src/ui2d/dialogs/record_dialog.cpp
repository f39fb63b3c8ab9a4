#include "ui2d/dialogs/record_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "core/util/format.h"
#include "ui2d/screens/pel_auto_demo_mng.h"

namespace {

constexpr std::array kAxes = {&Vec3::x, &Vec3::y, &Vec3::z};

}  // namespace

bool RecordDialog::HasDetails(NpcRecordKind kind) {
    using enum NpcRecordKind;
    return kind >= StartPoint && kind <= Kick && kind != Catch && kind != Release;
}

RecordDialog::RecordDialog(QWidget& owner, NpcRecord& record)
    : ModelessDialog(owner, NpcRecordKindName(record.kind)), record_(record), opening_(record) {
    switch (record.kind) {
        case NpcRecordKind::StartPoint:
        case NpcRecordKind::MovePoint:
            AddPoint();
            AddFlag("走りフラグ", record.extra.x);
            break;
        case NpcRecordKind::EndPoint:
            AddFlag("ループ", record.point.x);
            AddFlag("デモ終了通知", record.point.y);
            break;
        case NpcRecordKind::Turn: AddPoint(); break;
        case NpcRecordKind::Camera:
            AddPoint();
            AddZoom();
            break;
        default: AddActions(); break;
    }
    AddButtons();
    ShowRecord();
}

void RecordDialog::AddPoint() {
    auto* rows = new QFormLayout;
    Column().addLayout(rows);
    for (std::size_t axis = 0; axis < boxes_.size(); ++axis) {
        boxes_[axis] = new QLineEdit;
        rows->addRow(std::array{"X座標", "Y座標", "Z座標"}[axis], boxes_[axis]);
    }
}

void RecordDialog::AddFlag(const char* text, float& flag) {
    auto* box = new QCheckBox(text);
    Column().addWidget(box);
    connect(box, &QCheckBox::clicked, this, [&flag](bool on) { flag = on ? 1.0f : -1.0f; });
    flags_.emplace_back(box, &flag);
}

void RecordDialog::AddZoom() {
    QHBoxLayout& row = AddButtonRow();
    AddButton(row, "Zoom In", [this] { Zoom(-1); }).setAutoDefault(false);
    AddButton(row, "Zoom Out", [this] { Zoom(1); }).setAutoDefault(false);
}

void RecordDialog::AddActions() {
    using enum NpcRecordKind;
    for (const auto& action : {std::pair{Jump, "ジャンプ1"}, std::pair{Roll, "回転1"}, std::pair{Kick, "キック"}}) {
        auto* button = new QRadioButton(action.second);
        Column().addWidget(button);
        button->setChecked(action.first == record_.kind);
        connect(button, &QRadioButton::clicked, this, [this, action] { record_.SetKind(action.first); });
    }
}

void RecordDialog::AddButtons() {
    QHBoxLayout& row = AddButtonRow();
    if (boxes_[0]) {
        AddButton(row, "適用", [this] { ApplyPoint(); });
        AddButton(row, "初期値に戻す", [this] {
            record_ = opening_;
            ShowRecord();
        });
    } else {
        row.insertSpacing(0, 140);  // Leaves room for the title.
    }
    AddCloseButton(row, "終了");
}

void RecordDialog::ApplyPoint() {
    for (std::size_t axis = 0; axis < kAxes.size(); ++axis) {
        record_.point.*kAxes[axis] = static_cast<float>(LeadingDouble(boxes_[axis]->text().toStdString()));
    }
}

void RecordDialog::Zoom(float units) {
    record_.point += Normalized(record_.point) * units;
    ShowRecord();
}

void RecordDialog::ShowRecord() {
    for (std::size_t axis = 0; axis < kAxes.size() && boxes_[axis]; ++axis) {
        boxes_[axis]->setText(QString::fromStdString(Format("%.10g", record_.point.*kAxes[axis])));
    }
    for (const auto& [box, flag] : flags_) box->setChecked(*flag >= 0);
}
