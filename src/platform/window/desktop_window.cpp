#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

#include "platform/window/client_area.h"
#include "platform/window/menu_bar.h"
#include "platform/window/screen_saver.h"
#include "platform/window/toolkit.h"
#include "platform/window/window_surface.h"
#include "platform/window/x_size_hints.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

/// The desktop does not say when a drag ends, so a size counts as chosen once it has stood this long with the
/// pointer's buttons up.
constexpr auto kSizeSettleTime = 150ms;

constexpr Extent kCommonModes[] = {{640, 480},   {800, 600},  {1024, 768},  {1280, 720},  {1280, 960},
                                   {1280, 1024}, {1600, 900}, {1600, 1200}, {1920, 1080}, {2560, 1440}};

QPixmap PixmapOf(const Bitmap& bitmap) {
    const auto* bytes = reinterpret_cast<const uchar*>(bitmap.pixels.data());
    return QPixmap::fromImage(QImage(bytes, bitmap.size.width, bitmap.size.height, QImage::Format_ARGB32).copy());
}

Display DisplayOf(const QScreen& screen) {
    const QSize size = screen.size() * screen.devicePixelRatio();
    Display display{.name = screen.name().toStdString(),
                    .desktopMode = {size.width(), size.height(), RefreshRateOf(screen)}};
    for (const auto [width, height] : kCommonModes) {
        const DisplayMode mode{width, height, display.desktopMode.refreshRate};
        if (width <= size.width() && height <= size.height() && mode != display.desktopMode)
            display.modes.push_back(mode);
    }
    display.modes.push_back(display.desktopMode);
    return display;
}

_XDisplay* XDisplayOfToolkit() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

SizingEdge DraggedEdge(const QRect& before, const QRect& after) {
    const bool left = before.left() != after.left() && before.right() == after.right();
    const bool top = before.top() != after.top() && before.bottom() == after.bottom();
    if (before.height() == after.height()) return left ? SizingEdge::Left : SizingEdge::Right;
    if (before.width() == after.width()) return top ? SizingEdge::Top : SizingEdge::Bottom;
    if (top) return left ? SizingEdge::TopLeft : SizingEdge::TopRight;
    return left ? SizingEdge::BottomLeft : SizingEdge::BottomRight;
}

/// A `Window` on the desktop, made of a frame, a `MenuBar` and a `ClientArea`.
class DesktopWindow final : public Window, private QObject {
public:
    explicit DesktopWindow(const WindowOptions& options)
        : Window(options.menus),
          client_(new ClientArea(*this)),
          menuBar_(new MenuBar(*this, options.menus, *client_)),
          heldRatio_(options.heldRatio),
          xDisplay_(XDisplayOfToolkit()) {
        frame_.setWindowTitle(QString::fromStdString(options.title));
        frame_.setMenuBar(menuBar_);
        frame_.setCentralWidget(client_);
        frame_.setContextMenuPolicy(Qt::NoContextMenu);
        if (!options.icon.pixels.empty()) QApplication::setWindowIcon(PixmapOf(options.icon));
        if (!options.cursor.pixels.empty()) {
            client_->setCursor(QCursor(PixmapOf(options.cursor), options.cursorHotSpot.x, options.cursorHotSpot.y));
        }
        client_->setMinimumSize(options.minimumClientSize.width, options.minimumClientSize.height);

        settleTimer_.setSingleShot(true);
        connect(&settleTimer_, &QTimer::timeout, this, [this] { OnSizeSettled(); });
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { std::function{onTick_}(); });

        ShowCentred({options.clientSize.width, options.clientSize.height});
        HoldShape();
        frame_.installEventFilter(this);
        // The desktop gives a window that it shows the focus. The toolkit says so only once the program handles its
        // events, which a slow start-up may put off for seconds; the first of them confirm it or take it back.
        Dispatch(FocusChanged{true});
    }

    ~DesktopWindow() override {
        SetEventHandler({});
        frame_.removeEventFilter(this);
        frame_.hide();
    }

    void ProcessEvents(bool waitForOne) override {
        QCoreApplication::processEvents(waitForOne ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (std::exchange(focusUnconfirmed_, false) && !frame_.isActiveWindow()) Dispatch(FocusChanged{false});
    }

    void StartTimer(std::chrono::milliseconds period, std::function<void()> onTick) override {
        onTick_ = std::move(onTick);
        timer_.start(period);
    }
    void StopTimer() override { timer_.stop(); }

    void PostClose() override {
        QMetaObject::invokeMethod(
            this, [this] { RequestClose(); }, Qt::QueuedConnection);
    }

    void Close() override {
        Window::Close();
        screenSaver_.Hold(false);
        timer_.stop();
        settleTimer_.stop();
        for (QWidget* dialog : frame_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (dialog->isWindow()) dialog->hide();
        }
        frame_.hide();
    }

    GlSurface& Surface() override { return client_->Surface(); }

    Extent ClientSize() const override {
        const Point corner = client_->ToPixels(QPointF(client_->width(), client_->height()));
        return {corner.x, corner.y};
    }

    std::vector<Display> Displays() const override {
        std::vector<Display> displays;
        for (const QScreen* screen : QGuiApplication::screens()) displays.push_back(DisplayOf(*screen));
        return displays;
    }

    void SetFullScreen(std::optional<int> display) override {
        menuBar_->setVisible(!display);
        if (!display) {
            if (!frame_.isFullScreen()) return;
            frame_.showNormal();
            // A desktop that has only seen the window in full screen knows no place to return it to.
            frame_.setGeometry(settled_.adjusted(0, -menuBar_->sizeHint().height(), 0, 0));
            HoldShape();
            return;
        }
        if (QScreen* screen = QGuiApplication::screens().value(*display); screen && screen != frame_.screen()) {
            frame_.move(screen->geometry().topLeft());
        }
        frame_.showFullScreen();
    }

    void EnableFrameButtons(bool enabled) override {
        if (std::exchange(frameButtonsEnabled_, enabled) == enabled) return;
        constexpr Qt::WindowFlags kButtons = Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        QWindow& handle = *frame_.windowHandle();
        const Qt::WindowFlags others = (handle.flags() | Qt::CustomizeWindowHint) & ~kButtons;
        handle.setFlags(enabled ? others | kButtons : others);
    }

    void HoldScreenSaver(bool held) override { screenSaver_.Hold(held && IsOpen()); }

    Point PointerPosition() const override { return client_->ToPixels(client_->mapFromGlobal(QCursor::pos())); }
    void CapturePointer(bool captured) override { client_->CapturePointer(captured); }
    void ConfinePointer(bool confined) override { client_->ConfinePointer(confined); }

    void CancelComposition() override {
        if (CurrentComposition().text.empty()) return;
        QGuiApplication::inputMethod()->reset();
        Dispatch(CompositionChanged{});
    }
    void SetCompositionPosition(Point position) override { client_->SetCompositionPosition(position); }

    void ShowMessage(MessageKind kind, const std::string& text, const std::string& caption) override {
        ShowMessageBox(IsOpen() ? &frame_ : nullptr, kind, text, caption);
    }
    void ShowErrorBox(const std::string& text) override { platform::ShowErrorBox(text); }
    QWidget* DialogParent() override { return &frame_; }

private:
    void OnMenuItemChanged(int id, const MenuItemState& state) override { menuBar_->ShowState(id, state); }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Close:
                event->ignore();
                if (frameButtonsEnabled_) RequestClose();
                return true;
            case QEvent::Resize:
                // A size that changes under a held button is the user dragging an edge: the desktop lets the
                // program see nothing else of the drag.
                if (!sizing_ && IsPlainWindow() && xDisplay_ && IsPointerButtonDownOnServer(xDisplay_)) {
                    sizing_ = true;
                    Dispatch(SizingStarted{});
                }
                HoldShape();
                settleTimer_.start(kSizeSettleTime);
                break;
            case QEvent::Move:
                if (IsPlainWindow() && ClientGeometry().size() == settled_.size()) settled_ = ClientGeometry();
                break;
            case QEvent::WindowStateChange:
                if (frame_.isMinimized() || reported_.state == SizeState::Minimised) ReportSize();
                HoldShape();
                settleTimer_.start(kSizeSettleTime);
                break;
            default: break;
        }
        return false;
    }

    void RequestClose() {
        if (IsOpen()) Dispatch(CloseRequested{});
    }

    void ShowCentred(QSize clientSize) {
        QRect area({0, 0}, clientSize + QSize(0, menuBar_->sizeHint().height()));
        area.moveCenter(frame_.screen()->availableGeometry().center());
        frame_.setGeometry(area);
        frame_.show();
        client_->setFocus();
        settled_ = ClientGeometry();
        reported_.size = ClientSize();
    }

    QRect ClientGeometry() const { return {client_->mapToGlobal(QPoint()), client_->size()}; }
    bool IsPlainWindow() const { return !frame_.isMinimized() && !frame_.isMaximized() && !frame_.isFullScreen(); }

    /// Tells the window manager the shape to keep while the plain window is dragged, and nothing for a maximised or
    /// full-screen one, which takes the screen's shape. The toolkit writes the size hints anew whenever it places the
    /// window, so they are looked at again each time the size changes.
    void HoldShape() {
        if (!xDisplay_ || heldRatio_.width <= 0 || heldRatio_.height <= 0) return;
        HeldShape shape;
        if (IsPlainWindow()) {
            const qreal pixels = frame_.devicePixelRatio();
            const QSize around = (frame_.size() - client_->size()) * pixels;
            shape = {.baseWidth = around.width(),
                     .baseHeight = around.height(),
                     .ratioWidth = heldRatio_.width,
                     .ratioHeight = heldRatio_.height};
        }
        const auto window = static_cast<unsigned long>(frame_.winId());
        if (!IsShapeHeldOnServer(xDisplay_, window, shape)) HoldShapeOnServer(xDisplay_, window, shape);
    }

    void OnSizeSettled() {
        if (sizing_ && IsPlainWindow() && IsPointerButtonDownOnServer(xDisplay_)) {
            settleTimer_.start(kSizeSettleTime);
            return;
        }
        const QRect dragged = ClientGeometry();
        if (IsPlainWindow() && dragged.size() != settled_.size()) {
            Rect area{dragged.x(), dragged.y(), dragged.x() + dragged.width(), dragged.y() + dragged.height()};
            Dispatch(Sizing{DraggedEdge(settled_, dragged), &area});
            settled_ = QRect(area.left, area.top, area.Width(), area.Height());
            if (settled_ != dragged) {
                frame_.setGeometry(settled_.adjusted(0, -client_->y(), 0, 0));
                HoldShape();
                settleTimer_.start(kSizeSettleTime);
                return;
            }
        }
        if (std::exchange(sizing_, false)) Dispatch(SizingEnded{});
        ReportSize();
    }

    void ReportSize() {
        Resized now{.size = ClientSize()};
        if (frame_.isMaximized()) now.state = SizeState::Maximised;
        if (frame_.isMinimized()) now.state = SizeState::Minimised;
        if (now.state == reported_.state && now.size == reported_.size) return;
        reported_ = now;
        Dispatch(now);
    }

    QMainWindow frame_;
    ClientArea* client_;  ///< Owned by `frame_`, like the menu bar.
    MenuBar* menuBar_;
    QTimer timer_;
    std::function<void()> onTick_;
    QTimer settleTimer_;
    QRect settled_;  ///< The client area of the plain window before the present drag.
    Resized reported_;
    Extent heldRatio_;
    _XDisplay* xDisplay_;
    bool sizing_ = false;  ///< Between `SizingStarted` and `SizingEnded`.
    bool frameButtonsEnabled_ = true;
    bool focusUnconfirmed_ = true;
    ScreenSaverBlock screenSaver_;
};

}  // namespace

std::unique_ptr<Window> OpenWindow(const WindowOptions& options) {
    return std::make_unique<DesktopWindow>(options);
}

}  // namespace platform
