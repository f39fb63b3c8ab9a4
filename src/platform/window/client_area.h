#pragma once

#include <QTimer>
#include <QWidget>
#include <map>

#include "platform/window/repeat_joiner.h"
#include "platform/window/window.h"

struct _XDisplay;

namespace platform {

class WindowSurface;

/// The widget below the menu bar: holds the drawing surface and turns the toolkit's input into window events.
class ClientArea final : public QWidget {
public:
    explicit ClientArea(Window& window);

    WindowSurface& Surface() const { return *surface_; }
    Point ToPixels(QPointF position) const;

    void CapturePointer(bool captured);
    void ConfinePointer(bool confined);
    void SetCompositionPosition(Point position);

private:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent*) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    void OnKeyPress(const QKeyEvent& event);
    void OnKeyRelease(const QKeyEvent& event);
    void ReportRelease(const RepeatJoiner::Stroke& release);
    void ReportHeldRelease();
    void OnReleaseDeadline();
    void OnButton(const QMouseEvent& event, ButtonAction action);
    void OnPointerMove(const QMouseEvent& event);
    void OnInputMethod(const QInputMethodEvent& event);
    void UpdateGrab();

    Window& window_;
    WindowSurface* surface_;  ///< Owned by `container_`.
    QWidget* container_;
    /// By scan code, since a key can be let go under another name than it was pressed with (Shift, Num Lock).
    std::map<quint32, KeyCode> pressedAs_;
    RepeatJoiner repeats_;
    QTimer releaseDeadline_;  ///< Ends the wait of `repeats_` for a press that would make its release a repeat.
    _XDisplay* xDisplay_;     ///< The toolkit's connection to the X server; null on other desktops.
    Point compositionPosition_;
    bool captured_ = false;
    bool confined_ = false;
};

}  // namespace platform
