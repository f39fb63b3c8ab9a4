#include "lobby/dialogs/controls/room_list.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

#include "lobby/dialogs/look.h"

namespace lobby {
namespace {

constexpr int kRowHeight = 17;
constexpr QColor kRunningGrey(150, 150, 150);

struct ColumnLayout {
    const char* header;
    int width;
    Qt::AlignmentFlag alignment = Qt::AlignLeft;
};

constexpr ColumnLayout kColumns[kRoomColumns] = {
    {"部屋番号", 60, Qt::AlignRight},
    {"タイトル", 120},
    {"開設者名", 120},
    {"パスワード", 64},
    {"状態", 56},
    {"人数(現在/最大)", 100, Qt::AlignRight},
    {"部屋の説明", 100},
    {"参加メンバー", 200},
};

/// Keeps a row's own text colour also while it is selected.
class RowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant colour = index.data(Qt::ForegroundRole);
        if (colour.isValid()) option->palette.setBrush(QPalette::HighlightedText, colour.value<QBrush>());
    }
};

}  // namespace

class CExListCtrl::Row final : public QTreeWidgetItem {
public:
    const Room& GetRoom() const { return room_; }

    void SetRoom(const Room& room) {
        room_ = room;
        emitDataChanged();
    }

    QVariant data(int column, int role) const override {
        switch (role) {
            case Qt::DisplayRole: return ToQt(RoomCellText(room_, RoomColumn{column})).replace('\n', ' ');
            case Qt::TextAlignmentRole: return (kColumns[column].alignment | Qt::AlignVCenter).toInt();
            case Qt::ForegroundRole: return room_.Running() ? QBrush(kRunningGrey) : QVariant();
            // A tooltip takes markup, and the title is another player's text.
            case Qt::ToolTipRole:
                return "<p style='white-space:pre'>" + ToQt(RoomTooltip(room_)).toHtmlEscaped() + "</p>";
            default: return {};
        }
    }

    bool operator<(const QTreeWidgetItem& other) const override {
        return CompareRooms(room_, static_cast<const Row&>(other).room_, RoomColumn{treeWidget()->sortColumn()}) < 0;
    }

private:
    Room room_;
};

CExListCtrl::CExListCtrl(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(kRoomColumns);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setItemDelegate(new RowDelegate(this));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    for (int column = 0; column < kRoomColumns; ++column) {
        headerItem()->setText(column, kColumns[column].header);
        headerItem()->setData(column, Qt::TextAlignmentRole, (kColumns[column].alignment | Qt::AlignVCenter).toInt());
        setColumnWidth(column, kColumns[column].width);
    }
    connect(header(), &QHeaderView::sectionClicked, this, &CExListCtrl::SortByColumn);
}

void CExListCtrl::ShowRoom(const Room& room) {
    Row*& row = rows_[room.number];
    if (row != nullptr) return row->SetRoom(room);
    row = new Row;
    row->SetRoom(room);
    addTopLevelItem(row);
}

void CExListCtrl::RemoveRoom(int number) {
    const auto row = rows_.extract(number);
    if (row.empty()) return;
    // Otherwise the selection would move on to a neighbour that the player never chose.
    if (row.mapped() == currentItem()) selectionModel()->clear();
    delete row.mapped();
}

void CExListCtrl::ClearRooms() {
    rows_.clear();
    clear();
}

std::optional<int> CExListCtrl::SelectedRoom() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    return static_cast<const Row*>(selected.front())->GetRoom().number;
}

void CExListCtrl::SortByColumn(int column) {
    bool& ascending = sortedAscending_.at(column);
    ascending = !ascending;
    sortItems(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

}  // namespace lobby
