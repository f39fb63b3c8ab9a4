#pragma once

// What all the lobby client's windows share.

#include <QColor>
#include <QString>
#include <string>

#include "lobby/app/prompts.h"

class QDialog;
class QDialogButtonBox;
class QLabel;
class QPixmap;
class QWidget;

namespace lobby {

/// Gives the program its font, colours and icon, and the toolkit's own buttons their Japanese captions. The skins
/// have fixed pixels and colours, so nothing is left to the desktop's theme.
void ApplyLook();

QPixmap ProgramIcon();

inline QString ToQt(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

inline QColor ToQColor(Colour colour) {
    return QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
}

/// A label that never takes its text, which may be another player's, for markup.
QLabel* PlainLabel(const std::string& utf8, QWidget* parent = nullptr);

/// "OK" and "Cancel", wired to the dialog.
QDialogButtonBox* OkCancelButtons(QDialog& dialog);
QDialogButtonBox* OkButton(QDialog& dialog);

void ShowBox(QWidget* parent, const std::string& utf8, MessageIcon icon = MessageIcon::None);
bool AskYesNo(QWidget* parent, const std::string& utf8);

}  // namespace lobby
