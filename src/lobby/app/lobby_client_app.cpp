#include "lobby/app/lobby_client_app.h"

#include <fstream>

#include "lobby/app/texts.h"
#include "lobby/util/local_time.h"
#include "lobby/util/words.h"
#include "platform/text/encoding.h"

namespace lobby {

CLobbyClientApp::CLobbyClientApp(std::filesystem::path programFolder, Prompts& prompts)
    : programFolder_(std::move(programFolder)), prompts_(prompts) {}

bool CLobbyClientApp::InitInstance(const std::vector<std::string>& arguments) {
    LoadSettings();
    instanceLock_ = platform::InstanceLock::Acquire("ZYN_Roomdesk");
    if (!instanceLock_) return false;
    if (!instanceLock_->IsTaken()) {
        prompts_.ShowMessage(text::kCannotStart, MessageIcon::None);
        return false;
    }
    if (!HasStartArgument(arguments)) {
        ShowErrorCode(ErrorCode::StartTheUpdater);
        return false;
    }
    return true;
}

void CLobbyClientApp::ExitInstance() {
    settings_.Save();
    instanceLock_.reset();
}

bool CLobbyClientApp::HasStartArgument(const std::vector<std::string>& arguments) {
    return TrimSpaces(Join(arguments, " ")) == "start";
}

void CLobbyClientApp::ShowErrorCode(ErrorCode code) {
    prompts_.ShowMessage(ErrorMessage(code), MessageIcon::None);
}

void CLobbyClientApp::ShowServerNotice(ErrorCode code, const std::string& notice) {
    if (notice.empty()) return ShowErrorCode(code);
    prompts_.ShowNotice(notice);
}

void CLobbyClientApp::OnConnectionLost() {
    // After a logout or a final refusal the server may well hang up first.
    if (mainWindow_ == nullptr) return;
    prompts_.ShowMessage(text::kConnectionLost, MessageIcon::Stop);
    if (mainWindow_ != nullptr) mainWindow_->OnServerLogout(0);
}

void CLobbyClientApp::WriteChatLog(Channel list, const ChatEntry& entry) const {
    if (!settings_.Values().options.chatLog) return;
    std::ofstream log(programFolder_ / (list == Channel::Global ? "chatlog_all.txt" : "chatlog_room.txt"),
                      std::ios::app);
    log << LocalTimeText("%Y/%m/%d %H:%M:%S") << ": " << platform::Utf8ToCp932(entry.Line().text) << '\n';
}

void CLobbyClientApp::PlayJoinSound() {
    if (settings_.Values().options.soundNotify) joinSound_.Play();
}

}  // namespace lobby
