#pragma once

#include <QListWidget>
#include <QTimer>

#include "lobby/app/chat_entry.h"

namespace lobby {

/// A list of coloured lines, each as high as its wrapped text.
class CChatListBox final : public QListWidget {
public:
    explicit CChatListBox(QWidget* parent);

    /// Adds the line at the end and selects it.
    void AddEntry(const ListLine& line);
    void SetEntries(const std::vector<ListLine>& lines);
    void SetBackground(const QColor& colour);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Append(const ListLine& line);
    bool IsWhollyShown(int row) const;

    /// Selecting lays the whole list out, so it is done once for a burst of lines.
    QTimer followTimer_;
};

}  // namespace lobby
