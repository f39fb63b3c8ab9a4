#include "platform/window/toolkit.h"

#include <QApplication>
#include <QMessageBox>
#include <clocale>
#include <cstdio>

#include "platform/os/debug_output.h"

namespace platform {
namespace {

/// Left alone, the toolkit writes its chatter to the terminal and aborts when it cannot go on.
void OnToolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const std::string line = message.toStdString() + "\n";
    if (type != QtFatalMsg) return DebugOutput(line);
    std::fprintf(stderr, "Cannot open a window on this display.\n%s", line.c_str());
    std::_Exit(EXIT_FAILURE);
}

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Plain: return QMessageBox::NoIcon;
        case MessageKind::Information: return QMessageBox::Information;
        case MessageKind::Warning: return QMessageBox::Warning;
        case MessageKind::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

std::unique_ptr<Toolkit> Toolkit::Start(std::string programName) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "%s: there is no display to open a window on\n", programName.c_str());
        return nullptr;
    }
    return std::unique_ptr<Toolkit>(new Toolkit({std::move(programName)}));
}

std::unique_ptr<Toolkit> Toolkit::StartOffscreen() {
    return std::unique_ptr<Toolkit>(new Toolkit({"offscreen", "-platform", "offscreen"}));
}

Toolkit::Toolkit(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {
    for (std::string& argument : arguments_) argv_.push_back(argument.data());
    argc_ = static_cast<int>(argv_.size());
    argv_.push_back(nullptr);

    qInstallMessageHandler(OnToolkitMessage);
    application_ = std::make_unique<QApplication>(argc_, argv_.data());
    // The toolkit has just set the user's locale, in which a decimal point may be a comma.
    std::setlocale(LC_NUMERIC, "C");
}

Toolkit::~Toolkit() = default;

void ShowMessageBox(QWidget* parent, MessageKind kind, const std::string& text, const std::string& caption) {
    QMessageBox box(IconOf(kind), QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ShowErrorBox(const std::string& text) {
    ShowMessageBox(nullptr, MessageKind::Plain, text, "エラー");
}

}  // namespace platform
