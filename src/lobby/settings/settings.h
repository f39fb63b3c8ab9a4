#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "lobby/settings/ini_file.h"

namespace lobby {

enum class ChatDisplay { SideBySide = 0, Switched = 1 };

/// What the settings window offers.
struct Options {
    bool chatLog = true;
    ChatDisplay chatDisplay = ChatDisplay::SideBySide;
    bool soundNotify = true;

    bool operator==(const Options&) const = default;
};

/// Texts are UTF-8 unless said otherwise.
struct SettingsValues {
    std::string gameClient = "zynplay.exe";  ///< A stored path, in code page 932.
    std::string serverAddress = "localhost";
    std::string serverPort = "45601";
    std::string accountName;
    std::uint32_t chatTextColour = 0;  ///< 0x00BBGGRR.
    Options options;
};

/// The values of "roomdesk.ini". A change reaches the file at `Save`.
class Settings {
public:
    /// What the file lacks, or has in a form that means nothing, keeps its default.
    void Load(const std::filesystem::path& folder);
    void Save() { file_.Save(); }

    const SettingsValues& Values() const { return values_; }

    void SetChatTextColour(std::uint32_t colour);
    void SetChatDisplay(ChatDisplay display);
    void SetChatLog(bool on);
    void SetSoundNotify(bool on);

    /// For the next run: `Values` keeps the name that was read.
    void SetAccountName(const std::string& name);

private:
    CIniFile file_;
    SettingsValues values_;
};

}  // namespace lobby
