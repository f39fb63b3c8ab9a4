#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/window/screen_saver.h"
#include "platform/window/toolkit.h"
#include "support/desktop/child_process.h"
#include "support/desktop/server_screen_saver.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

bool WhileHandlingEvents(auto condition, std::chrono::seconds deadline = 30s) {
    return WaitUntil(
        [&] {
            QCoreApplication::processEvents();
            return condition();
        },
        deadline);
}

/// Whether the condition holds all the time.
bool Throughout(std::chrono::milliseconds time, auto condition) {
    return !WhileHandlingEvents([&] { return !condition(); }, std::chrono::ceil<std::chrono::seconds>(time)) &&
           condition();
}

class ServerSaverHold : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(toolkit);
        ASSERT_TRUE(saver.Answers());
        saver.SetTimeout(1);
        ASSERT_TRUE(WaitUntil([&] { return saver.IsOn(); }, 5s)) << "the server's saver never starts by itself";
    }

    void OpenFocusedWindow() {
        window = OpenWindow({.title = "試験"});
        ASSERT_TRUE(WhileHandlingEvents([&] { return window->HasFocus(); }));
    }

    std::unique_ptr<Toolkit> toolkit = Toolkit::Start("screen_saver_test");
    ServerScreenSaver saver;
    std::unique_ptr<Window> window;
};

TEST_F(ServerSaverHold, KeepsTheSaverOffUntilTheWindowLetsGoClosesOrGoes) {
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"let go", [&] { window->HoldScreenSaver(false); }},
        {"closed, then asked again",
         [&] {
             window->Close();
             window->HoldScreenSaver(true);
         }},
        {"gone", [&] { window.reset(); }},
    };
    for (const auto& [ending, end] : endings) {
        OpenFocusedWindow();
        saver.Reset();
        window->HoldScreenSaver(true);
        window->HoldScreenSaver(true);
        EXPECT_TRUE(Throughout(3s, [&] { return !saver.IsOn(); })) << ending;
        end();
        EXPECT_TRUE(WhileHandlingEvents([&] { return saver.IsOn(); }, 5s)) << ending;
    }
}

/// Stands in for the desktop's screen saver service: it answers every hold with the next cookie.
class StandInService final : public QDBusVirtualObject {
public:
    struct Call {
        std::string method;
        QVariantList arguments;
    };

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        calls.push_back({message.member().toStdString(), message.arguments()});
        QDBusMessage reply = message.createReply();
        if (message.member() == "Inhibit") reply << nextCookie++;
        connection.send(reply);
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    std::vector<Call> calls;
    uint nextCookie = 41;
};

/// A session bus of the test's own, made before the toolkit so that the program finds it.
class SessionBus {
public:
    SessionBus()
        : address_("unix:path=" + (folder_.Path() / "bus").string()),
          daemon_({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address_}) {
        running_ = WaitUntil([&] { return std::filesystem::exists(folder_.Path() / "bus"); });
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    }

    bool Running() const { return running_; }
    const std::string& Address() const { return address_; }

private:
    TempDir folder_;
    std::string address_;
    test::ChildProcess daemon_;
    bool running_ = false;
};

class SessionSaverHold : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.Running() && toolkit);
        QDBusConnection standIn = QDBusConnection::connectToBus(QString::fromStdString(bus.Address()), "stand-in");
        ASSERT_TRUE(standIn.registerVirtualObject("/org/freedesktop/ScreenSaver", &service));
        ASSERT_TRUE(standIn.registerService("org.freedesktop.ScreenSaver"));
    }
    void TearDown() override { QDBusConnection::disconnectFromBus("stand-in"); }

    /// Waits for the service's calls to come to this many.
    bool Calls(std::size_t count) {
        return WhileHandlingEvents([&] { return service.calls.size() >= count; }, 10s) &&
               Throughout(200ms, [&] { return service.calls.size() == count; });
    }
    bool Call(std::size_t index, const std::string& method, uint cookie) const {
        const StandInService::Call& call = service.calls.at(index);
        return call.method == method && call.arguments == QVariantList{cookie};
    }

    SessionBus bus;
    std::unique_ptr<Toolkit> toolkit = Toolkit::Start("screen_saver_test");
    StandInService service;
};

TEST_F(SessionSaverHold, AsksOnceAndGivesEachCookieBack) {
    auto block = std::make_unique<ScreenSaverBlock>();
    block->Hold(true);
    block->Hold(true);
    ASSERT_TRUE(Calls(1));
    const StandInService::Call& inhibit = service.calls[0];
    EXPECT_EQ(inhibit.method, "Inhibit");
    EXPECT_EQ(inhibit.arguments.value(0).toString(), "screen_saver_test");
    EXPECT_FALSE(inhibit.arguments.value(1).toString().isEmpty()) << "no reason given";
    block->Hold(false);
    block->Hold(false);
    ASSERT_TRUE(Calls(2));
    EXPECT_TRUE(Call(1, "UnInhibit", 41));

    // Let go before the service has answered.
    block->Hold(true);
    block->Hold(false);
    ASSERT_TRUE(Calls(4));
    EXPECT_TRUE(Call(3, "UnInhibit", 42));

    // Held again before that answer: the first cookie serves.
    block->Hold(true);
    block->Hold(false);
    block->Hold(true);
    ASSERT_TRUE(Calls(5));
    EXPECT_EQ(service.calls[4].method, "Inhibit");

    block.reset();
    ASSERT_TRUE(Calls(6));
    EXPECT_TRUE(Call(5, "UnInhibit", 43));
}

}  // namespace
}  // namespace platform
