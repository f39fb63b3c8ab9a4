#pragma once

#include <QTreeWidget>
#include <array>
#include <map>
#include <optional>

#include "lobby/app/room_table.h"

namespace lobby {

/// The table of rooms. A room whose game is running is grey; rows keep their places until a header is clicked.
class CExListCtrl final : public QTreeWidget {
public:
    explicit CExListCtrl(QWidget* parent);

    /// Refreshes the room's row, or adds one at the end.
    void ShowRoom(const Room& room);
    void RemoveRoom(int number);
    void ClearRooms();
    std::optional<int> SelectedRoom() const;

    /// Ascending the first time, and the other way round each further time.
    void SortByColumn(int column);

private:
    class Row;

    std::map<int, Row*> rows_;
    std::array<bool, kRoomColumns> sortedAscending_{};
};

}  // namespace lobby
