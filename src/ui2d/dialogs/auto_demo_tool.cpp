#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>

#include "ui2d/dialogs/game_dialogs.h"
#include "ui2d/dialogs/record_dialog.h"
#include "ui2d/screens/pel_auto_demo_mng.h"
#include "ui2d/screens/pel_cmd_mng.h"

namespace {

/// Lets a developer record the auto-demo's script while playing.
class AutoDemoTool final : public ModelessDialog, private AutoDemoToolView {
public:
    AutoDemoTool(QWidget& owner, CPelAutoDemoMng& script)
        : ModelessDialog(owner, "オートデモ用ツール"), script_(script) {
        auto* columns = new QHBoxLayout;
        Column().addLayout(columns);
        columns->addWidget(list_);
        AddEditButtons(AddColumn(*columns));
        AddInsertButtons(AddColumn(*columns));

        QHBoxLayout& buttons = AddButtonRow();
        AddButton(buttons, "読込", [this] { ChooseFile(QFileDialog::AcceptOpen); });
        AddButton(buttons, "保存", [this] { ChooseFile(QFileDialog::AcceptSave); });
        AddButton(buttons, "再生", [this] { script_.Play(); }).setDefault(true);
        AddCloseButton(buttons, "終了");

        script_.OnToolInit(*this);
        WhenClosed([this] {
            Detach();
            gpPelInterface->OnDemoToolClosed();
        });
    }

    ~AutoDemoTool() override { Detach(); }

private:
    void Detach() {
        if (!std::exchange(attached_, false)) return;
        CloseDetail();
        script_.OnToolClosed();
    }

    static QVBoxLayout& AddColumn(QHBoxLayout& columns) {
        auto* column = new QVBoxLayout;
        columns.addLayout(column);
        return *column;
    }

    void AddEditButtons(QVBoxLayout& column) {
        AddButton(column, "↑", [this] { script_.MoveRecord(-1); });
        AddButton(column, "↓", [this] { script_.MoveRecord(1); });
        AddButton(column, "詳細設定", [this] { script_.OpenDetail(); });
        AddButton(column, "削除", [this] { script_.DeleteRecord(); });
        column.addStretch();
        for (const bool after : {false, true}) {
            auto* choice = new QRadioButton(after ? "後に挿入" : "前に挿入");
            column.addWidget(choice);
            choice->setChecked(after == script_.GetInsertAfter());
            connect(choice, &QRadioButton::clicked, this, [this, after] { script_.SetInsertAfter(after); });
        }
    }

    void AddInsertButtons(QVBoxLayout& column) {
        using enum NpcRecordKind;
        for (const NpcRecordKind kind : {StartPoint, EndPoint, MovePoint, Turn, Camera, Catch, Release, Jump}) {
            AddButton(column, NpcRecordKindName(kind), [this, kind] { script_.InsertRecord(kind); });
        }
    }

    /// Neither this nor its report has an event loop of its own, so the game runs on meanwhile.
    void ChooseFile(QFileDialog::AcceptMode mode) {
        const bool saving = mode == QFileDialog::AcceptSave;
        auto* chooser = new QFileDialog(this, saving ? "保存" : "読込", {}, "NPC DATA(*.npc)");
        chooser->setAttribute(Qt::WA_DeleteOnClose);
        chooser->setAcceptMode(mode);
        chooser->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        chooser->setDefaultSuffix("npc");
        connect(chooser, &QFileDialog::fileSelected, this, [this, saving](const QString& name) {
            const std::filesystem::path path = QFile::encodeName(name).toStdString();
            if (!saving) {
                script_.LoadAndList(path);
            } else if (!script_.Save(path)) {
                // Said aloud: a failed save that says nothing looks like one that worked, and the recorded script is
                // gone once the tool is opened again, which starts with an empty table.
                Report("保存できませんでした。\n" + name);
            }
        });
        chooser->open();
    }

    void Report(const QString& text) {
        auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }

    void FillList(std::span<const NpcRecord> records) override {
        list_->clear();
        for (const NpcRecord& record : records) list_->addItem(NpcRecordKindName(record.kind));
    }

    std::optional<int> Selection() const override {
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        return selected.empty() ? std::nullopt : std::optional(list_->row(selected.front()));
    }

    void Select(int line, bool scrollToTop) override {
        list_->clearSelection();
        QListWidgetItem* item = list_->item(line);
        if (!item) return;
        list_->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
        if (scrollToTop) list_->scrollToItem(item, QAbstractItemView::PositionAtTop);
    }

    void OpenDetail(NpcRecord& record) override {
        if (!RecordDialog::HasDetails(record.kind)) return;
        detail_ = new RecordDialog(*this, record);
        detail_->Open();
    }

    void CloseDetail() override {
        if (detail_) detail_->close();
    }

    CPelAutoDemoMng& script_;
    bool attached_ = true;
    QListWidget* list_ = new QListWidget;
    QPointer<RecordDialog> detail_;
};

}  // namespace

void ShowAutoDemoTool(QWidget& owner) {
    (new AutoDemoTool(owner, gPelAutoDemoMng))->Open();
}
