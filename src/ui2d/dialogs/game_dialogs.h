#pragma once

class QWidget;

// The dialogs of the game's menu. Each is modeless and centred on its owner, deletes itself when it is closed, and then
// tells the interface object.

void ShowVersionDialog(QWidget& owner);
void ShowQualityDialog(QWidget& owner);
void ShowLightingDialog(QWidget& owner);
void ShowAutoDemoTool(QWidget& owner);
