#pragma once

#include <array>

#include "game/npc/record/npc_record.h"
#include "ui2d/dialogs/modeless_dialog.h"

class QCheckBox;
class QLineEdit;

/// Edits the details of one record of a script in place. Check boxes and choices act at once, numbers when applied.
class RecordDialog final : public ModelessDialog {
public:
    static bool HasDetails(NpcRecordKind kind);

    /// The record must stay in place until the dialog is closed.
    RecordDialog(QWidget& owner, NpcRecord& record);

private:
    void AddPoint();
    void AddFlag(const char* text, float& flag);
    void AddZoom();
    void AddActions();
    void AddButtons();

    void ApplyPoint();
    void Zoom(float units);
    void ShowRecord();

    NpcRecord& record_;
    const NpcRecord opening_;
    std::array<QLineEdit*, 3> boxes_{};  ///< Null for a kind without a point.
    std::vector<std::pair<QCheckBox*, const float*>> flags_;
};
