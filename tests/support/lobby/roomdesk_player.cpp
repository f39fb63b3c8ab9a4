#include "support/lobby/roomdesk_player.h"

#include "core/util/format.h"
#include "platform/os/file.h"
#include "platform/text/encoding.h"
#include "support/desktop/screenshot.h"
#include "support/desktop/xdotool.h"
#include "support/gfx/pictures.h"
#include "support/wait.h"

namespace test {
namespace {

/// Keys that type an ASCII word. Unlike "type", they let further commands follow.
std::string Keys(const std::string& word) {
    std::string keys;
    for (const char c : word) keys += std::string(" ") + c;
    return keys;
}

}  // namespace

void InstallRoomdesk(const std::filesystem::path& folder, const std::string& port, const std::string& name) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(ROOMDESK_PROGRAM, folder / "roomdesk",
                               std::filesystem::copy_options::overwrite_existing);
    platform::WriteFile(folder / "roomdesk.ini", "server_addr = 127.0.0.1\nserver_port = " + port +
                                                     "\naccount_name = " + platform::Utf8ToCp932(name) + "\n");
}

std::map<std::string, std::string> PlayerEnvironment(const std::filesystem::path& folder) {
    const std::filesystem::path locks = folder / "run";
    std::filesystem::create_directories(locks);
    std::filesystem::permissions(locks, std::filesystem::perms::owner_all);
    return {{"XDG_RUNTIME_DIR", locks}};
}

std::string RoomdeskPlayer::Find(const std::string& title) const {
    const auto search = Format("search --all --onlyvisible --limit 1 --pid %d --name '^%s$'", process_, title.c_str());
    return Xdotool(search, display_).value_or("");
}

std::string RoomdeskPlayer::Await(const std::string& title) const {
    std::string window;
    return WaitUntil([&] { return !(window = Find(title)).empty(); }) ? window : "";
}

bool RoomdeskPlayer::Appears(const std::string& title) const {
    return WaitUntil([&] { return !Find(title).empty(); }, std::chrono::seconds(2));
}

bool RoomdeskPlayer::Click(Point place) const {
    const std::string window = Await(kMain);
    return !window.empty() && ClickIn(window, place.x, place.y, display_);
}

bool RoomdeskPlayer::Open(Point button, const std::string& title) const {
    return WaitUntil([&] { return !Find(title).empty() || (Click(button) && Appears(title)); });
}

bool RoomdeskPlayer::Send(const std::string& title, const std::string& commands) const {
    const std::string window = Await(title);
    return !window.empty() && Xdotool("windowactivate --sync " + window + " " + commands, display_);
}

bool RoomdeskPlayer::Answer(const std::string& title, const std::string& commands) const {
    const std::string window = Await(title);
    return Send(title, commands) && WaitUntil([&] { return Find(title) != window; });
}

bool RoomdeskPlayer::CreateRoom(const std::string& title, const std::string& password) const {
    return Open(kCreateButton, kCreate) &&
           Answer(kCreate, "key" + Keys(title) + " Tab Tab Tab Tab" + Keys(password) + " Return");
}

bool RoomdeskPlayer::JoinFirstRoom(const std::string& password) const {
    const auto opened = [&] {
        return !Find(kRoom).empty() || (Click(kFirstRoom) && Click(kJoinButton) && Appears(kRoom));
    };
    return WaitUntil(opened) && Answer(kRoom, "key" + Keys(password) + " Return");
}

bool RoomdeskPlayer::Say(const std::string& line) const {
    return Click(kChatEdit) && Send(kMain, "key" + Keys(line) + " Return");
}

void RoomdeskPlayer::Screenshot(const std::string& title, const std::string& name) const {
    if (!KeptPicturesFolder() || !Send(title, "sleep 0.5")) return;
    const std::string window = Find(title);
    if (!window.empty()) KeepPicture(test::Screenshot(window, display_), name);
}

}  // namespace test
