#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>

#include "lobby/settings/settings.h"

namespace lobby {

/// The settings window.
class COptionDlg final : public QDialog {
public:
    COptionDlg(const Options& current, QWidget* parent);

    Options Result() const;

private:
    QCheckBox chatLog_{"チャットログをファイルへ出力する", this};
    QRadioButton sideBySide_{"並列タイプ", this};
    QRadioButton switched_{"切り替えタイプ", this};
    QCheckBox sound_{"誰かが部屋に入室したら音を鳴らす", this};
};

}  // namespace lobby
