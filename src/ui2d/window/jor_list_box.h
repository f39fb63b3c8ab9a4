#pragma once

#include <cstdint>
#include <span>

#include "ui2d/window/jor_part.h"

class CJorWindow;

inline constexpr int JORWND_LINE_SIZEMAX = 5000;
inline constexpr int JORWND_LISTBOX_CHILDPARTS_MAXSIZE = 3;
inline constexpr int kJorMaxListColumns = 40;

/// The state whose texture map is a cell's background.
enum class RowStyle : std::int8_t { None = -1, Normal = 0, Selected = 1, Highlighted = 3 };

enum class SelectMode : int { FollowCursor = 0, Single = 1, Multiple = 2 };

/// The bits that say to which side of its anchor a popup opens.
namespace OpenDir {
constexpr unsigned kUp = 1, kDown = 2, kLeft = 4, kRight = 8;
}

/// One cell of a list box.
struct JorListEntry {
    JSTR::CJorString text;
    std::array<CJORWND_PARTS_TAG*, JORWND_LISTBOX_CHILDPARTS_MAXSIZE> m_RowParts{};  ///< Drawn within the cell.
    RowStyle byRowStyle = RowStyle::None;
    CJorWindow* m_pRowWindow = nullptr;  ///< Opens while the cursor rests on the row.
    bool bRowWindowOpen = false;
};

/// The grid of a list box and what is in it.
struct JorListBody {
    std::array<int, kJorMaxListColumns> iCellPixelW{};
    struct Centring {
        bool horizontal = false, vertical = false;
    };
    std::array<Centring, kJorMaxListColumns> bCellCenter;
    std::array<JorPoint, kJorMaxListColumns> cellOffset;  ///< Of a column's texts and markers.
    int iRowHeight = 0;                                   ///< 0 or less for the height of a line of text.
    int iCellPadX = 0, iCellPadY = 0;                     ///< The inset of a cell's background.
    int iFirstRow = 0, iFirstColumn = 0;

    /// Row by row; a run of the manager's pool.
    std::span<JorListEntry> entries;

    unsigned iOpenDir = 0;  ///< The side on which row windows open; a popup takes it from its anchor.
    /// Shown beside rows that have a window: one for opening to the left, one for the right.
    std::array<JorImage, 2> m_Marker;
};

/// Rows of texts, which may be selected and may open further windows as a cascading menu does.
class CJORWND_LISTBOX final : public CJORWND_PARTS_TAG {
public:
    CJORWND_LISTBOX() : CJORWND_PARTS_TAG(PartKind::ListBox) {}

    int EntryCount() const { return static_cast<int>(body.entries.size()); }
    /// Null outside the entries.
    JorListEntry* FindEntry(int entry) const {
        return entry >= 0 && entry < EntryCount() ? &body.entries[static_cast<std::size_t>(entry)] : nullptr;
    }

    bool bRowWindows = false;  ///< Rows may have windows, and the frame is kept at the list's size.
    bool bSelectable = false;
    SelectMode iSelectMode = SelectMode::FollowCursor;
    int iColumns = 1;
    JorListBody body;
};

/// The width of the first `n` columns. A column without a width is a fatal stop.
int SumColumnWidths(std::span<const int> widths, int n);
