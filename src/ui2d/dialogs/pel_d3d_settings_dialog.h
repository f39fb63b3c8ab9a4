#pragma once

#include "core/framework/dialogs/settings_dialog.h"

/// The game's screen-mode dialog. The framework's own already shows just what a player may choose.
class CPelD3DSettingsDialog final : public CD3DSettingsDialog {
public:
    using CD3DSettingsDialog::CD3DSettingsDialog;
};
