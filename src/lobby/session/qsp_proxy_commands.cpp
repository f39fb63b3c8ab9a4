// The "/" commands of the chat line.

#include "core/util/format.h"
#include "lobby/session/qsp_proxy.h"
#include "lobby/util/words.h"

namespace lobby {
namespace {

/// The command and its arguments.
constexpr std::size_t kMaxWords = 5;

/// The argument of the control commands that take no number.
constexpr int kDefaultControlValue = 200;

// Whom an announcement is for; any other number means everybody.
constexpr int kToRoom = 1;
constexpr int kToUser = 2;

}  // namespace

void qsp_proxy::SendChatOrCommand(Channel channel, const std::string& text, Colour colour) {
    if (!IsLoggedIn()) return;
    if (IsAdminCommand(text)) return RunAdminCommand(text.substr(1));
    SendChat(channel, text, colour);
}

void qsp_proxy::RunAdminCommand(const std::string& commandLine) {
    Words words = Split(commandLine, ' ');
    words.resize(kMaxWords);
    const std::string& command = words[0];
    const int number = LeadingInt(words[1]);

    if (command == "who") return SendUserListRequest();
    if (command == "serverinfo") return SendServerInfoRequest();
    if (command == "maintenance") return RunMaintenance(words);
    if (command == "announce") return RunAnnounce(words);
    if (command == "disconnect") return RunDisconnect(words);
    if (command == "countdown") return RunCountdown(words);
    if (command == "reload") return SendAdminControl(AdminControl::Reload, "", kDefaultControlValue);
    if (command == "setlimit" && number != 0) return SendAdminControl(AdminControl::SetLimit, words[2], number);
    if (command == "loginterval" && number != 0) return SendAdminControl(AdminControl::LogInterval, "", number);
}

/// maintenance on|off TEXT
void qsp_proxy::RunMaintenance(const Words& words) {
    if (words[1] == "on") SendAdminControl(AdminControl::MaintenanceOn, words[2], kDefaultControlValue);
    if (words[1] == "off") SendAdminControl(AdminControl::MaintenanceOff, words[2], kDefaultControlValue);
}

/// announce KIND TEXT [ROOM|NAME]
void qsp_proxy::RunAnnounce(const Words& words) {
    const int kind = LeadingInt(words[1]);
    const std::string& text = words[2];
    const std::string& target = words[3];
    if (text.empty()) return;
    SendAdminSystemMessage(kind, kind == kToRoom ? LeadingInt(target) : kNoRoom, kind == kToUser ? target : "", text);
}

/// disconnect 0, or disconnect 1 LOGIN_ID
void qsp_proxy::RunDisconnect(const Words& words) {
    constexpr int kNoValue = -1;
    const int scope = LeadingInt(words[1]);
    if (scope == req_admin_disconnect::kEverybody) return SendAdminDisconnect(scope, kNobody, kNoValue);
    if (scope != req_admin_disconnect::kOneUser) return;
    if (!words[2].empty()) return SendAdminDisconnect(scope, LeadingInt(words[2]), kNoValue);
    if (LobbyEvents* window = owner_.MainWindow()) {
        window->OnServerEvent(ServerEvent::DisconnectResult, result::kFailed, 0);
    }
}

/// countdown start|stop DATE TIME TEXT
void qsp_proxy::RunCountdown(const Words& words) {
    if (words[1] == "start" && !words[3].empty()) SendAdminCountdown(true, words[2] + " " + words[3], words[4]);
    if (words[1] == "stop") SendAdminCountdown(false, "", words[4]);
}

}  // namespace lobby
