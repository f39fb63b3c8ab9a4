#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lobby/app/chat_entry.h"
#include "lobby/app/join_sound.h"
#include "lobby/app/prompts.h"
#include "lobby/session/qsp_proxy.h"
#include "platform/os/instance_lock.h"

namespace lobby {

/// Shown as 1.10.
inline constexpr int kClientVersion = 110;

/// One run of the lobby client: its settings, logs and session, and the way from the session to the main window.
class CLobbyClientApp final : public SessionOwner {
public:
    /// The settings and the chat logs lie in `programFolder`.
    CLobbyClientApp(std::filesystem::path programFolder, Prompts& prompts);

    /// Loads the settings and checks that the program may run: it is the user's only one, and the update client has
    /// started it. `arguments` are those behind the program's name.
    bool InitInstance(const std::vector<std::string>& arguments);
    /// Saves the settings and lets the next instance start.
    void ExitInstance();

    static bool HasStartArgument(const std::vector<std::string>& arguments);
    void LoadSettings() { settings_.Load(programFolder_); }

    void SetMainWindow(LobbyEvents* window) { mainWindow_ = window; }
    LobbyEvents* MainWindow() override { return mainWindow_; }
    void ShowErrorCode(ErrorCode code) override;
    void ShowServerNotice(ErrorCode code, const std::string& notice) override;
    void OnConnectionLost() override;

    // Each obeys its switch in the settings, and fails in silence.
    void WriteChatLog(Channel list, const ChatEntry& entry) const;
    void PlayJoinSound();

    const std::filesystem::path& ProgramFolder() const { return programFolder_; }
    Settings& GetSettings() { return settings_; }
    qsp_proxy& Session() { return session_; }
    Prompts& GetPrompts() { return prompts_; }

private:
    std::filesystem::path programFolder_;
    Prompts& prompts_;
    Settings settings_;
    qsp_proxy session_{*this};
    JoinSound joinSound_;
    std::optional<platform::InstanceLock> instanceLock_;
    LobbyEvents* mainWindow_ = nullptr;
};

}  // namespace lobby
