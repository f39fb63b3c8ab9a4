#pragma once

#include <memory>
#include <string>

#include "platform/window/window.h"

class QApplication;

namespace platform {

/// The connection to the desktop. A program has one, made before any window and destroyed after the last.
class Toolkit {
public:
    /// Null, after a line on standard error, when no display is named. A display that is named and does not answer
    /// ends the program with status 1.
    static std::unique_ptr<Toolkit> Start(std::string programName);
    /// For drawing text with no desktop.
    static std::unique_ptr<Toolkit> StartOffscreen();
    ~Toolkit();

private:
    explicit Toolkit(std::vector<std::string> arguments);

    // The application object keeps references to its arguments.
    std::vector<std::string> arguments_;
    std::vector<char*> argv_;
    int argc_ = 0;
    std::unique_ptr<QApplication> application_;
};

/// Opens the window, centred on the desktop.
std::unique_ptr<Window> OpenWindow(const WindowOptions& options);

/// Modal, with one button, and owned by `parent` if that is not null. Texts are UTF-8.
void ShowMessageBox(QWidget* parent, MessageKind kind, const std::string& text, const std::string& caption);

/// The box of a start that cannot go on: owned by no window, with no icon and the caption "エラー". Modal.
void ShowErrorBox(const std::string& text);

}  // namespace platform
