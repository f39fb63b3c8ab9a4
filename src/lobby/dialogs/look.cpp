#include "lobby/dialogs/look.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QTranslator>
#include <map>

#include "lobby/dialogs/artwork/colours.h"
#include "lobby/dialogs/skin/dib_bitmap.h"

namespace lobby {
namespace {

constexpr char kBoxCaption[] = "Roomdesk";

/// The toolkit's words in message boxes, edit menus and the colour chooser. Its own translations may not be installed.
class JapaneseCaptions final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char*, const char* source, const char*, int) const override {
        static const std::map<std::string_view, const char*> captions{
            {"&Yes", "はい(&Y)"},
            {"&No", "いいえ(&N)"},
            {"Cancel", "キャンセル"},
            {"&Undo", "元に戻す(&U)"},
            {"&Redo", "やり直す(&R)"},
            {"Cu&t", "切り取り(&T)"},
            {"&Copy", "コピー(&C)"},
            {"&Paste", "貼り付け(&P)"},
            {"Delete", "削除"},
            {"Select All", "すべて選択"},
            {"&Basic colors", "基本色(&B)"},
            {"&Custom colors", "作成した色(&C)"},
            {"&Add to Custom Colors", "色の追加(&A)"},
            {"&Pick Screen Color", "画面から色を選ぶ(&P)"},
            {"Hu&e:", "色合い(&E):"},
            {"&Sat:", "鮮やかさ(&S):"},
            {"&Val:", "明るさ(&V):"},
            {"&Red:", "赤(&R):"},
            {"&Green:", "緑(&G):"},
            {"Bl&ue:", "青(&U):"},
        };
        const auto found = captions.find(source);
        return found != captions.end() ? found->second : QString();
    }
};

QDialogButtonBox* Buttons(QDialog& dialog, QDialogButtonBox::StandardButtons which) {
    auto* buttons = new QDialogButtonBox(which, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

int RunBox(QWidget* parent, const std::string& utf8, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, kBoxCaption, ToQt(utf8), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec();
}

}  // namespace

void ApplyLook() {
    QApplication::setStyle("Fusion");
    QPalette palette(Qt::black, kPaleSand, Qt::white, kSand.darker(150), kSand.darker(125), Qt::black, Qt::white,
                     Qt::white, kPaleSand);
    palette.setColor(QPalette::Highlight, kSlate);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    for (const auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
        palette.setColor(QPalette::Disabled, role, Qt::gray);
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, kPaleSand);
    QApplication::setPalette(palette);

    QApplication::setFont(LobbyFont());
    QApplication::setWindowIcon(ProgramIcon());
    QApplication::installTranslator(new JapaneseCaptions(qApp));
}

QPixmap ProgramIcon() {
    CDibBitmap icon;
    icon.LoadFromResource("PROGRAM_ICON");
    return QPixmap::fromImage(icon.Image());
}

QLabel* PlainLabel(const std::string& utf8, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(ToQt(utf8));
    return label;
}

QDialogButtonBox* OkCancelButtons(QDialog& dialog) {
    return Buttons(dialog, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

QDialogButtonBox* OkButton(QDialog& dialog) {
    return Buttons(dialog, QDialogButtonBox::Ok);
}

void ShowBox(QWidget* parent, const std::string& utf8, MessageIcon icon) {
    RunBox(parent, utf8, icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon, QMessageBox::Ok);
}

bool AskYesNo(QWidget* parent, const std::string& utf8) {
    return RunBox(parent, utf8, QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace lobby
