#include "updater/dialogs/main_dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "platform/window/toolkit.h"
#include "updater/updater_app.h"

namespace {

constexpr std::chrono::milliseconds kStepPause{4};
constexpr int kEndedByStep = 0;
constexpr int kEndedFromWindow = 2;

class ModeSelectDialog final : public QDialog {
public:
    explicit ModeSelectDialog(QWidget* parent) : QDialog(parent) {
        setWindowTitle("ゲームモード選択");
        auto* column = new QVBoxLayout(this);
        column->setSizeConstraint(QLayout::SetFixedSize);
        column->addWidget(new QLabel("ゲームモードを選択してください。"));
        AddChoice("シングルモード", UpdaterConfig::kSingleEntry);
        AddChoice("ネットワーク対戦モード", UpdaterConfig::kNetworkEntry);
        AddChoice("キャンセル", std::nullopt);
    }

    std::optional<int> Ask() {
        exec();
        return chosen_;
    }

private:
    void AddChoice(const char* text, std::optional<int> entry) {
        auto* button = new QPushButton(text);
        layout()->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, entry] {
            chosen_ = entry;
            accept();
        });
    }

    std::optional<int> chosen_;
};

class MainDialog final : public QWidget, private UpdaterView {
public:
    explicit MainDialog(SelfUpdate selfUpdate) : app_(*this, std::move(selfUpdate)) {
        setWindowTitle("patchdesk ver 1.0");
        LayOut();
        // The timer is wound up anew after each step, so none runs while a box or a question is open.
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kStepPause);
        connect(&timer_, &QTimer::timeout, this, [this] { GoOnIf(app_.Step(), kEndedByStep); });
        connect(start_, &QPushButton::clicked, this, [this] {
            timer_.stop();
            GoOnIf(!app_.StartGame(), kEndedFromWindow);
        });
        connect(quit_, &QPushButton::clicked, this, &QWidget::close);
        QTimer::singleShot(0, this, [this] { GoOnIf(app_.Init(), kEndedFromWindow); });
    }

private:
    void LayOut() {
        notices_->setReadOnly(true);
        notices_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        start_->setEnabled(false);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(titles_);
        buttons->addStretch();
        buttons->addWidget(start_);
        buttons->addWidget(quit_);

        auto* column = new QVBoxLayout(this);
        for (QWidget* row : std::initializer_list<QWidget*>{notices_, status_, files_, bytes_}) column->addWidget(row);
        column->addLayout(buttons);
        column->addWidget(new QLabel("ZYNPLAY"));
        titles_->hide();
        ShowProgress(0, 0);
        setFixedSize(420, 440);

        // The window is worked with the pointer alone.
        for (QWidget* child : findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
    }

    void GoOnIf(bool goOn, int exitCode) {
        if (goOn) return timer_.start();
        QCoreApplication::exit(exitCode);
    }

    void closeEvent(QCloseEvent*) override { QCoreApplication::exit(kEndedFromWindow); }

    void ShowStatus(const std::string& text) override {
        status_->setText(QString::fromStdString(text));
        status_->repaint();  // The step may go on to wait for a connection.
    }
    void ShowProgress(int filesPercent, int bytesPercent) override {
        files_->setValue(filesPercent);
        bytes_->setValue(bytesPercent);
    }
    void ShowNotices(const std::string& text) override { notices_->setPlainText(QString::fromStdString(text)); }
    void AddEntryTitle(int entry, const std::string& title) override {
        titles_->insertItem(entry, QString::fromStdString(title));
    }
    void EnableStart() override { start_->setEnabled(true); }

    void ShowBox(platform::MessageKind kind, const std::string& text, const std::string& caption) override {
        platform::ShowMessageBox(this, kind, text, caption);
    }
    bool Confirm(const std::string& question, const std::string& caption) override {
        QMessageBox box(QMessageBox::Warning, QString::fromStdString(caption), QString::fromStdString(question),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.button(QMessageBox::Yes)->setText("はい(&Y)");
        box.button(QMessageBox::No)->setText("いいえ(&N)");
        return box.exec() == QMessageBox::Yes;
    }
    std::optional<int> ChooseEntry() override { return ModeSelectDialog(this).Ask(); }

    UpdaterApp app_;
    QTimer timer_;
    // Owned by the window once laid out.
    QPlainTextEdit* notices_ = new QPlainTextEdit;
    QLabel* status_ = new QLabel;
    QProgressBar* files_ = new QProgressBar;
    QProgressBar* bytes_ = new QProgressBar;
    QComboBox* titles_ = new QComboBox;
    QPushButton* start_ = new QPushButton("ゲーム開始");
    QPushButton* quit_ = new QPushButton("終了");
};

}  // namespace

int RunMessageLoop(SelfUpdate selfUpdate) {
    QApplication::setQuitOnLastWindowClosed(false);
    MainDialog dialog(std::move(selfUpdate));
    dialog.show();
    return QApplication::exec();
}
