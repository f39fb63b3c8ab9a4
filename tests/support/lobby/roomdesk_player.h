#pragma once

#include <filesystem>
#include <string>

#include "support/desktop/child_process.h"

namespace test {

/// Puts the built `roomdesk` into the folder, with settings for a server on this machine. The name is UTF-8.
void InstallRoomdesk(const std::filesystem::path& folder, const std::string& port, const std::string& name);

/// The environment that gives a player instance locks of their own, in a folder below `folder`.
std::map<std::string, std::string> PlayerEnvironment(const std::filesystem::path& folder);

/// Works the windows of one running `roomdesk` as a player would. Several may share a display.
///
/// Each step waits for the windows that it needs, and is false if one does not come. None waits for the server.
class RoomdeskPlayer {
public:
    struct Point {
        int x;
        int y;
    };

    // Window titles.
    static constexpr char kMain[] = "ロビークライアント";
    static constexpr char kLogin[] = "ロビーサーバへログインします";
    static constexpr char kCreate[] = "部屋を作る";
    static constexpr char kRoom[] = "部屋情報";
    static constexpr char kBox[] = "Roomdesk";

    // Places in the main window.
    static constexpr Point kSettingsButton{450, 20};
    static constexpr Point kCreateButton{380, 126};
    static constexpr Point kLeaveButton{490, 126};
    static constexpr Point kGameButton{660, 112};
    static constexpr Point kFirstRoom{150, 187};
    static constexpr Point kJoinButton{705, 297};
    static constexpr Point kGlobalTab{55, 478};
    static constexpr Point kChatEdit{300, 503};
    static constexpr Point kColourButton{580, 468};
    static constexpr Point kAboutButton{100, 541};
    static constexpr Point kExitButton{705, 536};

    /// An empty `display` is the test's own.
    explicit RoomdeskPlayer(pid_t process, std::string display = {})
        : process_(process), display_(std::move(display)) {}

    /// Accepts the name that the settings offer.
    bool LogIn() const { return Answer(kLogin, "key Return"); }
    // Typed texts are ASCII words.
    bool CreateRoom(const std::string& title, const std::string& password = "") const;
    bool JoinFirstRoom(const std::string& password = "") const;
    bool Say(const std::string& line) const;
    bool StartGame() const { return Open(kGameButton, kBox) && Answer(kBox, "key Return"); }
    bool Exit() const { return Open(kExitButton, kBox) && Answer(kBox, "key Return"); }

    /// The id of this process's visible window of that title, once there is one; empty if none comes.
    std::string Await(const std::string& title) const;
    bool Click(Point place) const;
    /// Clicks until the window opens, since the button may still be waiting for news from the server.
    bool Open(Point button, const std::string& title) const;
    /// Runs xdotool commands with that window in front.
    bool Send(const std::string& title, const std::string& commands) const;
    /// The same, and waits for the window to close.
    bool Answer(const std::string& title, const std::string& commands) const;

    /// Saves the window as `name`.png among the kept pictures, if there is a folder for them.
    void Screenshot(const std::string& title, const std::string& name) const;

private:
    std::string Find(const std::string& title) const;
    bool Appears(const std::string& title) const;

    pid_t process_;
    std::string display_;
};

}  // namespace test
