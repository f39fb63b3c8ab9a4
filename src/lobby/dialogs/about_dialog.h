#pragma once

#include <QDialog>

namespace lobby {

/// Shows the versions of the program and of its protocol.
class CAboutDlg final : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent);
};

}  // namespace lobby
