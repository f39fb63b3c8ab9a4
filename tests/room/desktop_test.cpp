#include <gmock/gmock.h>

#include "platform/os/file.h"
#include "support/desktop/desktop.h"
#include "support/desktop/screenshot.h"
#include "support/desktop/xdotool.h"
#include "support/gfx/pictures.h"
#include "support/room/figure_spotting.h"
#include "support/room/lagging_proxy.h"
#include "support/room/peer.h"
#include "support/wait.h"

namespace test {
namespace {

using testing::HasSubstr;

constexpr std::chrono::seconds kPatience{200};

/// The real program at a desk of its own.
class Desk {
public:
    explicit Desk(std::vector<std::string> words)
        : program_(CommandOf(std::move(words)), {installation_ / "QX", desktop_.Environment(), installation_ / "log"}) {
    }

    ChildProcess& Program() { return program_; }
    std::string Log() const { return platform::ReadTextFile(installation_ / "log").value_or(""); }
    bool Do(const std::string& commands) const { return Xdotool(commands, desktop_.Display()).has_value(); }
    /// Empty when no window of that title comes.
    std::string AwaitWindowTitled(const std::string& pattern) const { return AwaitWindow(pattern, desktop_.Display()); }

    /// Keeps the last picture under that name.
    bool AwaitPicture(std::string_view name, const std::function<bool(const gfx::Image&)>& condition) {
        const std::string window = AwaitWindow("ZYN DEMO", desktop_.Display());
        if (window.empty()) return false;
        gfx::Image picture;
        bool holds = false;
        const auto look = [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            picture = Screenshot(window, desktop_.Display());
            holds = !picture.pixels.empty() && condition(picture);
            return holds || !program_.Running();
        };
        std::ignore = WaitUntil(look, kPatience);
        KeepPicture(picture, name);
        return holds;
    }

private:
    static std::vector<std::string> CommandOf(std::vector<std::string> words) {
        words.insert(words.begin(), ZYNPLAY);
        return words;
    }

    Installation installation_;
    Desktop desktop_;
    ChildProcess program_;
};

std::vector<std::string> HostOnPorts(std::uint16_t lobby, std::uint16_t relay) {
    std::vector<std::string> words = HostWords(2);
    words.insert(words.end(), {"lbp", std::to_string(lobby), "rsp", std::to_string(relay)});
    return words;
}

/// The screen once the own figure is on it, and the strip has stayed as it is while the game went on.
std::optional<gfx::Image> AwaitQuietPlay(Desk& desk, Strip strip) {
    constexpr int kQuietPictures = 15;
    std::optional<gfx::Image> quiet;
    gfx::Image last;
    int pictures = 0;
    const bool settled = desk.AwaitPicture("room_start", [&](const gfx::Image& now) {
        if (!quiet || CountNewTeal(kMiddle, now) < kFigure || CountNewTeal(strip, now, &*quiet) > kNoFigure) {
            quiet = now;
            pictures = 0;
        }
        pictures += std::exchange(last, now).pixels != now.pixels;
        return pictures > kQuietPictures;
    });
    return settled ? quiet : std::nullopt;
}

TEST(RealPrograms, TwoPlayInOneRoomAndEachSeesTheOtherMove) {
    const auto [lobbyPort, relayPort] = [] {
        const orv::tcp_socket one = ListenOnFreePort(), other = ListenOnFreePort();
        return std::pair{one.local_address().port, other.local_address().port};
    }();
    Desk host(HostOnPorts(lobbyPort, relayPort));
    // It connects twice: to open the room, and to join it.
    const auto hasJoined = [&] { return host.Log().find("成功") != host.Log().rfind("成功"); };
    ASSERT_TRUE(WaitUntil(hasJoined, kPatience)) << host.Log();
    Desk guest(ClientWords(relayPort, 2));

    // They start side by side, out of each other's view. The guest walks ahead, then the host passes it.
    const std::optional<gfx::Image> hostAlone = AwaitQuietPlay(host, kRight);
    ASSERT_TRUE(hostAlone && AwaitQuietPlay(guest, kLeft)) << host.Log() << guest.Log();
    const auto guestInView = [&](const gfx::Image& now) { return CountNewTeal(kRight, now, &*hostAlone); };
    guest.Do("keydown Up");
    ASSERT_TRUE(host.AwaitPicture("room_host", [&](const gfx::Image& now) { return guestInView(now) > kFigure; }));
    guest.Do("keyup Up");

    const std::optional<gfx::Image> guestAlone = AwaitQuietPlay(guest, kLeft);
    ASSERT_TRUE(guestAlone);
    const auto hostInView = [&](const gfx::Image& now) { return CountNewTeal(kLeft, now, &*guestAlone); };
    host.Do("keydown Up");
    EXPECT_TRUE(guest.AwaitPicture("room_guest", [&](const gfx::Image& now) { return hostInView(now) > kFigure; }));
}

TEST(RealPrograms, ATakenPortOrAnUnreachableServerEndsTheRunWithAMessage) {
    const orv::tcp_socket squatter = ListenOnFreePort();
    const std::uint16_t port = squatter.local_address().port;
    Desk host(HostOnPorts(0, port));
    EXPECT_EQ(host.Program().Wait(kPatience), 1);
    EXPECT_THAT(host.Log(), HasSubstr("could not start on port " + std::to_string(port)));

    constexpr std::uint16_t kNobodysPort = 1;
    Desk guest(ClientWords(kNobodysPort, 2));
    // Its message box is the one of a second start, and waits for an answer.
    EXPECT_FALSE(guest.AwaitWindowTitled("^エラー$").empty());
    EXPECT_TRUE(WaitUntil([&] { return guest.Do("key Return sleep 0.2") && !guest.Program().Running(); }, kPatience));
    EXPECT_EQ(guest.Program().Wait(), 1);
    EXPECT_THAT(guest.Log(), HasSubstr("クライアントは接続に失敗しました"));
}

}  // namespace
}  // namespace test
