#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "game/messages/object_key.h"
#include "game/npc/record/npc_record.h"

/// In UTF-8; empty for an unknown kind.
const char* NpcRecordKindName(NpcRecordKind kind);

/// What the script's manager needs of the auto-demo tool's window.
class AutoDemoToolView {
public:
    /// One line for each record, and none selected.
    virtual void FillList(std::span<const NpcRecord> records) = 0;
    virtual std::optional<int> Selection() const = 0;
    /// A line that does not exist selects none.
    virtual void Select(int line, bool scrollToTop) = 0;

    /// The record stays in place until `CloseDetail`. Some kinds have no details.
    virtual void OpenDetail(NpcRecord& record) = 0;
    virtual void CloseDetail() = 0;

protected:
    ~AutoDemoToolView() = default;
};

/// The auto-demo's script: a table that an NPC plays in place, and that the tool records and edits. Main thread only.
class CPelAutoDemoMng {
public:
    static constexpr int kMaxRecords = 256;

    void Clear();
    /// By stored path. False, with nothing changed, for a missing or empty file. Records beyond the table are left out.
    bool Load(std::string_view path);
    bool Save(const std::filesystem::path& path) const;

    int GetCount() const { return count_; }
    std::span<const NpcRecord> Records() const { return std::span(records_).first(static_cast<std::size_t>(count_)); }
    /// Null outside the script.
    NpcRecord* GetRecord(int index);
    NpcRecord* GetCurrentRecord() { return current_ ? GetRecord(*current_) : nullptr; }

    /// Gives the first start point in the physics frame, and takes up the camera that precedes the first move.
    std::optional<Vec3> PrepareStart() const;
    /// Hands the script to a new NPC for that character, if the NPC manager takes another.
    void PlayOnNpc(ObjectKey character);
    /// The same for the player's character.
    void Play();

    // The tool. Its operations act on the selected line, and need its view.

    /// Starts with an empty script. The view must last until `OnToolClosed`.
    void OnToolInit(AutoDemoToolView& view);
    void OnToolClosed() { view_ = nullptr; }
    /// `Load` for a file that the user has picked.
    bool LoadAndList(const std::filesystem::path& path);

    bool GetInsertAfter() const { return insertAfter_; }
    void SetInsertAfter(bool after) { insertAfter_ = after; }
    /// Beside the selected line, or else at the end, with the player's or the camera's present place. A camera record
    /// brings a move point with it. Nothing happens when the table has no room.
    void InsertRecord(NpcRecordKind kind);
    /// -1 for up, 1 for down.
    void MoveRecord(int direction);
    void DeleteRecord();

    /// Follows the playing NPC; the index behind the last record says that it has run out.
    void SelectRecord(int index);
    void OpenDetail();
    void CloseDetail();

private:
    bool TakeFile(const std::optional<std::vector<std::uint8_t>>& bytes);
    void SetRecord(int index, const NpcRecord& record);
    std::optional<int> ReadSelection() const;
    void ShowChange(int selectedLine);
    void ShiftPlayingNpc(int recordsAdded) const;

    std::array<NpcRecord, kMaxRecords> records_;
    int count_ = 0;
    std::optional<int> current_;
    bool insertAfter_ = false;
    AutoDemoToolView* view_ = nullptr;
    std::optional<ObjectKey> playingCharacter_;
};

inline CPelAutoDemoMng gPelAutoDemoMng;
