// Games played alone, two at once on one machine, each at a desk of its own.

#include <arpa/inet.h>
#include <gmock/gmock.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/os/file.h"
#include "support/content/installation.h"
#include "support/desktop/desktop.h"
#include "support/desktop/screenshot.h"
#include "support/desktop/xdotool.h"
#include "support/room/figure_spotting.h"
#include "support/wait.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kPatience = 200s;
constexpr int kListening = 0x0A;  ///< The state of a listening socket in the system's tables.

std::set<std::string> SocketsOf(pid_t process) {
    std::set<std::string> inodes;
    for (const fs::directory_entry& descriptor :
         fs::directory_iterator(fs::path("/proc") / std::to_string(process) / "fd")) {
        std::error_code error;
        const std::string target = fs::read_symlink(descriptor.path(), error).string();
        if (target.starts_with("socket:[")) inodes.insert(target.substr(8, target.size() - 9));
    }
    return inodes;
}

/// An address of the system's tables: the bytes in the order of the wire, written as 32-bit words of this machine.
std::string AddressText(int family, const std::string& hexWords) {
    std::uint8_t bytes[16] = {};
    for (std::size_t word = 0; word * 8 < hexWords.size() && word < 4; ++word) {
        const auto value = static_cast<std::uint32_t>(std::stoul(hexWords.substr(word * 8, 8), nullptr, 16));
        std::memcpy(bytes + 4 * word, &value, sizeof(value));
    }
    char text[INET6_ADDRSTRLEN] = {};
    return inet_ntop(family, bytes, text, sizeof(text)) ? text : hexWords;
}

/// "address:port" of every TCP socket of the process that listens.
std::vector<std::string> ListenersOf(pid_t process) {
    const std::set<std::string> own = SocketsOf(process);
    std::vector<std::string> listeners;
    for (const auto& [table, family] : {std::pair{"tcp", AF_INET}, {"tcp6", AF_INET6}}) {
        std::ifstream rows(fs::path("/proc") / std::to_string(process) / "net" / table);
        std::string row;
        std::getline(rows, row);  // the heading
        while (std::getline(rows, row)) {
            std::istringstream fields(row);
            std::string number, local, remote, state, queues, timer, retransmits, user, timeout, inode;
            fields >> number >> local >> remote >> state >> queues >> timer >> retransmits >> user >> timeout >> inode;
            if (std::stoi(state, nullptr, 16) != kListening || !own.contains(inode)) continue;
            const std::size_t colon = local.find(':');
            listeners.push_back(AddressText(family, local.substr(0, colon)) + ":" +
                                std::to_string(std::stoi(local.substr(colon + 1), nullptr, 16)));
        }
    }
    return listeners;
}

/// The real program started with no words, on a display and with instance locks of its own.
class GameAlone {
public:
    GameAlone() : program_({ZYNPLAY}, {installation_ / "QX", desktop_.Environment(), installation_ / "log"}) {}

    pid_t Id() const { return program_.Id(); }
    std::string Log() const { return platform::ReadTextFile(installation_ / "log").value_or(""); }

    /// Chooses the game at the title, and waits until the own figure stands in the middle of the picture.
    bool ReachesPlay() {
        const std::string window = AwaitWindow("^ZYN DEMO$", desktop_.Display());
        if (window.empty()) return false;
        // The first key gives the start button the focus, the next one presses it; the servers start on the way.
        const auto leftTheTitle = [&] {
            Xdotool("windowactivate --sync " + window + " key Return", desktop_.Display());
            std::this_thread::sleep_for(500ms);
            return !program_.Running() || !ListenersOf(Id()).empty();
        };
        const auto figureShows = [&] {
            std::this_thread::sleep_for(100ms);
            return !program_.Running() || CountNewTeal(kMiddle, Screenshot(window, desktop_.Display())) > kFigure;
        };
        return WaitUntil(leftTheTitle, kPatience) && WaitUntil(figureShows, kPatience) && program_.Running();
    }

private:
    Installation installation_;
    Desktop desktop_;
    ChildProcess program_;
};

TEST(ZynplayAlone, TwoGamesOnOneMachineBothReachPlayAndListenOnlyOnTheLoopbackAddress) {
    GameAlone first, second;
    ASSERT_TRUE(first.ReachesPlay()) << first.Log();
    ASSERT_TRUE(second.ReachesPlay()) << second.Log();

    const auto onLoopback = testing::StartsWith("127.0.0.1:");
    for (const GameAlone* game : {&first, &second}) {
        // The lobby server and the relay server.
        EXPECT_THAT(ListenersOf(game->Id()), testing::ElementsAre(onLoopback, onLoopback)) << game->Log();
    }
}

}  // namespace
}  // namespace test
