#include "lobby/dialogs/controls/chat_list_box.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QWheelEvent>

#include "lobby/dialogs/look.h"

namespace lobby {
namespace {

constexpr int kBaseHeight = 4;
constexpr int kLineHeight = 12;
constexpr int kScrollStep = 6;
constexpr int kTextWidthRole = Qt::UserRole;

/// Breaks the text into lines of the list's pitch, and returns their number.
int Wrap(QTextLayout& layout, int width, QTextOption::WrapMode mode) {
    QTextOption option;
    option.setWrapMode(mode);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, line.lineNumber() * kLineHeight + (kBaseHeight + kLineHeight - line.height()) / 2});
    }
    layout.endLayout();
    return layout.lineCount();
}

class LineDelegate final : public QStyledItemDelegate {
public:
    explicit LineDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(*list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        return {Width(), kBaseHeight + kLineHeight * Lines(index)};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QTextLayout layout(index.data().toString(), option.font);
        // The height allows for full lines only, so whole words give way when they would need one more.
        if (Wrap(layout, Width(), QTextOption::WrapAtWordBoundaryOrAnywhere) > Lines(index)) {
            Wrap(layout, Width(), QTextOption::WrapAnywhere);
        }
        painter->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
        layout.draw(painter, option.rect.topLeft());
    }

private:
    int Width() const { return std::max(1, list_.viewport()->width()); }
    int Lines(const QModelIndex& index) const { return index.data(kTextWidthRole).toInt() / Width() + 1; }

    const QListWidget& list_;
};

}  // namespace

CChatListBox::CChatListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new LineDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    followTimer_.setSingleShot(true);
    followTimer_.callOnTimeout(this, [this] {
        setCurrentRow(count() - 1);
        scrollToBottom();
    });
}

void CChatListBox::AddEntry(const ListLine& line) {
    Append(line);
    followTimer_.start(0);
}

void CChatListBox::SetEntries(const std::vector<ListLine>& lines) {
    clear();
    for (const ListLine& line : lines) Append(line);
}

void CChatListBox::Append(const ListLine& line) {
    auto* entry = new QListWidgetItem(ToQt(line.text));
    entry->setForeground(ToQColor(line.colour));
    entry->setData(kTextWidthRole, fontMetrics().horizontalAdvance(entry->text()));
    addItem(entry);
}

void CChatListBox::SetBackground(const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colour);
    setPalette(colours);
}

void CChatListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    // The lines wrap anew, which changes their heights and may push the newest out of view.
    scheduleDelayedItemsLayout();
    if (count() > 0 && currentRow() == count() - 1) followTimer_.start(0);
}

bool CChatListBox::IsWhollyShown(int row) const {
    const QRect place = visualItemRect(item(row));
    return place.top() >= 0 && place.bottom() < viewport()->height();
}

void CChatListBox::wheelEvent(QWheelEvent* event) {
    const int top = indexAt({0, 0}).row();
    const int turn = event->angleDelta().y();
    if (turn < 0) {
        int row = std::min(std::max(top + kScrollStep, currentRow()), count() - 1);
        // A list that shows a whole step of lines would not move on to a line that it already shows, and the wheel
        // would stop there: the first line below those wholly in view is taken instead.
        while (row < count() - 1 && IsWhollyShown(row)) ++row;
        setCurrentRow(row);
    } else if (turn > 0 && top > 0) {
        setCurrentRow(top - 1);
    } else {
        return QListWidget::wheelEvent(event);
    }
    scrollToItem(currentItem());
}

}  // namespace lobby
