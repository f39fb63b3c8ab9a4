#include "platform/window/client_area.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextCharFormat>

#include "platform/window/key_map.h"
#include "platform/window/window_surface.h"
#include "platform/window/x_keyboard.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

/// How long a release waits for the press that would make it half of a repeat. It delays a key's release by at most
/// a frame.
constexpr auto kRepeatPressWait = 12ms;

RepeatJoiner::Stroke StrokeOf(const QKeyEvent& event) {
    return {.scanCode = event.nativeScanCode(),
            .time = static_cast<std::uint32_t>(event.timestamp()),
            .key = KeyCodeOf(event)};
}

_XDisplay* XDisplayOfToolkit() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

Composition CompositionOf(const QInputMethodEvent& event) {
    const int length = static_cast<int>(event.preeditString().size());
    Composition composition{.text = event.preeditString().toStdU16String(), .caret = length};
    for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
        const int start = std::clamp(attribute.start, 0, length);
        if (attribute.type == QInputMethodEvent::Cursor) composition.caret = start;
        // Input methods mark the clause being converted by giving it a background.
        if (attribute.type == QInputMethodEvent::TextFormat &&
            attribute.value.value<QTextFormat>().background().style() != Qt::NoBrush) {
            composition.targetBegin = start;
            composition.targetEnd = std::clamp(start + attribute.length, start, length);
        }
    }
    return composition;
}

}  // namespace

ClientArea::ClientArea(Window& window)
    : window_(window),
      surface_(new WindowSurface([&window] { window.Dispatch(Exposed{}); })),
      container_(createWindowContainer(surface_, this)),
      xDisplay_(XDisplayOfToolkit()) {
    container_->setAttribute(Qt::WA_TransparentForMouseEvents);
    container_->setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMouseTracking(true);
    releaseDeadline_.setSingleShot(true);
    releaseDeadline_.setTimerType(Qt::PreciseTimer);
    releaseDeadline_.setInterval(kRepeatPressWait);
    connect(&releaseDeadline_, &QTimer::timeout, this, [this] { OnReleaseDeadline(); });
}

Point ClientArea::ToPixels(QPointF position) const {
    const QPoint pixels = (position * devicePixelRatio()).toPoint();
    return {pixels.x(), pixels.y()};
}

void ClientArea::CapturePointer(bool captured) {
    captured_ = captured;
    UpdateGrab();
}

void ClientArea::ConfinePointer(bool confined) {
    confined_ = confined;
    UpdateGrab();
}

void ClientArea::UpdateGrab() {
    const bool wanted = (captured_ || confined_) && isActiveWindow();
    if (wanted != (mouseGrabber() == this)) wanted ? grabMouse() : releaseMouse();
}

void ClientArea::SetCompositionPosition(Point position) {
    compositionPosition_ = position;
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

// Keys are taken here and not in keyPressEvent, which the toolkit does not give Tab.
bool ClientArea::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: OnKeyPress(*static_cast<QKeyEvent*>(event)); return true;
        case QEvent::KeyRelease: OnKeyRelease(*static_cast<QKeyEvent*>(event)); return true;
        // Every key is the game's, none a shortcut: so Alt with a letter opens no menu.
        case QEvent::ShortcutOverride: event->accept(); return true;
        case QEvent::MouseButtonPress: OnButton(*static_cast<QMouseEvent*>(event), ButtonAction::Press); return true;
        case QEvent::MouseButtonRelease:
            OnButton(*static_cast<QMouseEvent*>(event), ButtonAction::Release);
            return true;
        case QEvent::MouseButtonDblClick:
            OnButton(*static_cast<QMouseEvent*>(event), ButtonAction::DoubleClick);
            return true;
        case QEvent::MouseMove: OnPointerMove(*static_cast<QMouseEvent*>(event)); return true;
        case QEvent::InputMethod: OnInputMethod(*static_cast<QInputMethodEvent*>(event)); return true;
        case QEvent::Wheel: {
            const auto& wheel = *static_cast<QWheelEvent*>(event);
            window_.Dispatch(WheelTurned{wheel.angleDelta().y(), ToPixels(wheel.position())});
            return true;
        }
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            ReportHeldRelease();
            captured_ = false;
            UpdateGrab();
            window_.Dispatch(FocusChanged{event->type() == QEvent::WindowActivate});
            break;
        default: break;
    }
    return QWidget::event(event);
}

void ClientArea::resizeEvent(QResizeEvent*) {
    container_->setGeometry(rect());
}

QVariant ClientArea::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query != Qt::ImCursorRectangle) return QWidget::inputMethodQuery(query);
    constexpr QSizeF kCaretSize(1, 16);
    return QRectF(QPointF(compositionPosition_.x, compositionPosition_.y) / devicePixelRatio(), kCaretSize);
}

void ClientArea::OnKeyPress(const QKeyEvent& event) {
    const RepeatJoiner::Press press = repeats_.OnPress(StrokeOf(event));
    if (press.letGo) ReportRelease(*press.letGo);
    const bool repeat = event.isAutoRepeat() || press.repeat;
    if (const KeyCode code = KeyCodeOf(event)) {
        if (!repeat) pressedAs_[event.nativeScanCode()] = code;
        const auto pressed = pressedAs_.try_emplace(event.nativeScanCode(), code).first;
        window_.Dispatch(KeyPressed{pressed->second, repeat});
    }
    if (event.key() == Qt::Key_Delete) return;        // Comes with a character that nobody typed.
    if (event.modifiers() & Qt::AltModifier) return;  // A menu key, not typing: Alt+Q is no Q.
    for (const QChar character : event.text()) window_.Dispatch(CharTyped{character.unicode()});
}

void ClientArea::OnKeyRelease(const QKeyEvent& event) {
    if (event.isAutoRepeat()) return;
    if (const auto earlier = repeats_.OnRelease(StrokeOf(event))) ReportRelease(*earlier);
    releaseDeadline_.start();
}

void ClientArea::ReportRelease(const RepeatJoiner::Stroke& release) {
    const auto pressed = pressedAs_.extract(release.scanCode);
    if (const KeyCode code = pressed ? pressed.mapped() : release.key) window_.Dispatch(KeyReleased{code});
}

// On a busy machine the press can take longer than the wait. While the server still has the key down, the press is
// on its way, and whatever it turns out to be reports the release in its turn.
void ClientArea::OnReleaseDeadline() {
    const auto& held = repeats_.Held();
    if (held && xDisplay_ && IsKeyDownOnServer(xDisplay_, held->scanCode)) return releaseDeadline_.start();
    ReportHeldRelease();
}

void ClientArea::ReportHeldRelease() {
    if (const auto held = repeats_.Expire()) ReportRelease(*held);
}

void ClientArea::OnButton(const QMouseEvent& event, ButtonAction action) {
    const Point position = ToPixels(event.position());
    switch (event.button()) {
        case Qt::LeftButton: return window_.Dispatch(ButtonChanged{MouseButton::Left, action, position});
        case Qt::RightButton: return window_.Dispatch(ButtonChanged{MouseButton::Right, action, position});
        case Qt::MiddleButton: return window_.Dispatch(ButtonChanged{MouseButton::Middle, action, position});
        default: return;
    }
}

void ClientArea::OnPointerMove(const QMouseEvent& event) {
    QPoint position = event.position().toPoint();
    if (confined_ && !rect().contains(position)) {
        position = {qBound(0, position.x(), width() - 1), qBound(0, position.y(), height() - 1)};
        QCursor::setPos(mapToGlobal(position));
    }
    window_.Dispatch(PointerMoved{ToPixels(position)});
}

void ClientArea::OnInputMethod(const QInputMethodEvent& event) {
    if (!event.commitString().isEmpty()) window_.Dispatch(TextCommitted{event.commitString().toStdU16String()});
    window_.Dispatch(CompositionChanged{CompositionOf(event)});
}

}  // namespace platform
