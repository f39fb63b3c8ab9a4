#pragma once

#include "game/npc/ai_obj.h"
#include "game/npc/record/npc_record.h"

/// An NPC that can follow a script. Whenever it has nothing to do, it takes its mode from the next record; past the
/// last one it thinks for itself again.
class CPelAIObj final : public AIObj {
public:
    using AIObj::AIObj;

    /// One of `gPelMultiActionMng`'s.
    void StartScript(int script) override;

    /// Starts on the first `count` records of `table`, which must stay in place while the script runs. The rest of the
    /// table is room for `ShiftScript`.
    void SetScript(std::span<const NpcRecord> table, int count);

    /// Records were inserted into the table. Returns the new count.
    int ShiftScript(int indexShift, int recordsAdded);

    /// Ends the NPC as well.
    void StopScript();

    /// Between the script's start point and its first move point: turns to face that way.
    void FaceScriptStart() override;
    void Think(bool due, float dt) override;

    bool ScriptOn() const { return scriptOn_; }
    int RecordIndex() const { return recordIndex_; }

private:
    /// Null outside the script.
    const NpcRecord* RecordAt(int index) const;

    /// The record count when there is none.
    int FindRecord(NpcRecordKind kind, int from) const;

    void TakeUp(const NpcRecord& record);
    void EndScript(NpcRecord end);
    void LeadCamera(const NpcRecord& camera);

    bool scriptOn_ = false;
    std::span<const NpcRecord> table_;
    int recordCount_ = 0;
    int recordIndex_ = 0;
};
