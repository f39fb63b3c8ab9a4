#pragma once

#include <QDialog>
#include <string>

namespace lobby {

/// Shows a notice from the server.
class CInfoMsgDlg final : public QDialog {
public:
    CInfoMsgDlg(const std::string& notice, QWidget* parent);
};

}  // namespace lobby
