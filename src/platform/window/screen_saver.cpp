#include "platform/window/screen_saver.h"

#include <QtGui/qguiapplication_platform.h>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/window/x_screen_saver.h"

namespace platform {

/// The X server's saver, suspended over the toolkit's own connection, so that it comes back when the program ends.
class ScreenSaverBlock::ServerSaver {
public:
    static std::unique_ptr<ServerSaver> Find() {
        const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        _XDisplay* display = x11 ? x11->display() : nullptr;
        if (!display || !CanSuspendScreenSaver(display)) return nullptr;
        return std::unique_ptr<ServerSaver>(new ServerSaver(display));
    }

    void Hold(bool held) { SuspendScreenSaver(display_, held); }

private:
    explicit ServerSaver(_XDisplay* display) : display_(display) {}

    _XDisplay* display_;
};

/// The session's saver, through the desktop's inhibit interface. The service answers a hold with a cookie that lets
/// it go; it also lets go of every hold of a program that leaves the bus.
///
/// The answer comes later, and the hold may have ended by then: so the state is shared with the pending call, which
/// gives back a cookie that is no longer wanted, even after this object has gone.
class ScreenSaverBlock::SessionSaver {
public:
    /// Only a bus that the session names, or that lies at its usual place: left to itself, the bus library would
    /// start one of its own for the display.
    static std::unique_ptr<SessionSaver> Find() {
        if (!SessionBusNamed()) return nullptr;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return nullptr;
        return std::unique_ptr<SessionSaver>(new SessionSaver(std::move(bus)));
    }

    ~SessionSaver() { Hold(false); }

    void Hold(bool held) {
        state_->wanted = held;
        if (held && !state_->cookie && !state_->asking) Ask(bus_, state_);
        if (!held && state_->cookie) GiveBack(bus_, *std::exchange(state_->cookie, std::nullopt));
    }

private:
    static constexpr const char* kService = "org.freedesktop.ScreenSaver";
    static constexpr const char* kPath = "/org/freedesktop/ScreenSaver";
    static constexpr const char* kInterface = "org.freedesktop.ScreenSaver";
    static constexpr const char* kReason = "ゲームのプレイ中";

    struct State {
        bool wanted = false;
        bool asking = false;
        std::optional<uint> cookie;
    };

    static bool SessionBusNamed() {
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        std::error_code error;
        return !runtime.isEmpty() &&
               std::filesystem::is_socket(std::filesystem::path(runtime.toStdString()) / "bus", error);
    }

    explicit SessionSaver(QDBusConnection bus) : bus_(std::move(bus)) {}

    static QDBusMessage Call(const char* method) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
        // A desktop without the service does not get one started for a game.
        call.setAutoStartService(false);
        return call;
    }

    static void Ask(QDBusConnection bus, std::shared_ptr<State> state) {
        QDBusMessage call = Call("Inhibit");
        call << QCoreApplication::applicationName() << QString::fromUtf8(kReason);
        state->asking = true;
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                         [bus = std::move(bus), state = std::move(state)](QDBusPendingCallWatcher* finished) {
                             finished->deleteLater();
                             state->asking = false;
                             const QDBusPendingReply<uint> reply = *finished;
                             if (reply.isError()) return;
                             if (state->wanted && !state->cookie) {
                                 state->cookie = reply.value();
                             } else {
                                 GiveBack(bus, reply.value());
                             }
                         });
    }

    static void GiveBack(const QDBusConnection& bus, uint cookie) {
        QDBusMessage call = Call("UnInhibit");
        call << cookie;
        bus.send(call);
    }

    QDBusConnection bus_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

ScreenSaverBlock::ScreenSaverBlock() : server_(ServerSaver::Find()), session_(SessionSaver::Find()) {}

ScreenSaverBlock::~ScreenSaverBlock() {
    Hold(false);
}

void ScreenSaverBlock::Hold(bool held) {
    if (std::exchange(held_, held) == held) return;
    if (server_) server_->Hold(held);
    if (session_) session_->Hold(held);
}

}  // namespace platform
