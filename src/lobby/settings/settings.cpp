#include "lobby/settings/settings.h"

#include <cstdio>

#include "core/util/format.h"
#include "platform/text/encoding.h"

namespace lobby {
namespace {

constexpr char kColourKey[] = "chat_text_color";
constexpr char kAccountKey[] = "account_name";
constexpr char kChatLogKey[] = "chat_log";
constexpr char kDisplayKey[] = "chat_display_type";
constexpr char kSoundKey[] = "sound_notify";

const char* SwitchText(bool on) {
    return on ? "on" : "off";
}

}  // namespace

void Settings::Load(const std::filesystem::path& folder) {
    values_ = {};
    file_.Open(folder, "roomdesk");

    const auto readText = [this](const char* key, std::string& value) {
        if (const auto stored = file_.GetValue(key)) value = platform::Cp932ToUtf8(*stored);
    };
    values_.gameClient = file_.GetValue("gameclient").value_or(values_.gameClient);
    readText("server_addr", values_.serverAddress);
    readText("server_port", values_.serverPort);
    readText(kAccountKey, values_.accountName);
    std::sscanf(file_.GetValue(kColourKey).value_or("").c_str(), "0x%08x", &values_.chatTextColour);

    values_.options.chatLog = file_.GetValue(kChatLogKey) != SwitchText(false);
    values_.options.soundNotify = file_.GetValue(kSoundKey) != SwitchText(false);
    if (file_.GetValue(kDisplayKey) == "change") values_.options.chatDisplay = ChatDisplay::Switched;
}

void Settings::SetChatTextColour(std::uint32_t colour) {
    values_.chatTextColour = colour;
    file_.SetValue(kColourKey, Format("0x%08x", colour));
}

void Settings::SetChatDisplay(ChatDisplay display) {
    values_.options.chatDisplay = display;
    file_.SetValue(kDisplayKey, display == ChatDisplay::Switched ? "change" : "para");
}

void Settings::SetChatLog(bool on) {
    values_.options.chatLog = on;
    file_.SetValue(kChatLogKey, SwitchText(on));
}

void Settings::SetSoundNotify(bool on) {
    values_.options.soundNotify = on;
    file_.SetValue(kSoundKey, SwitchText(on));
}

void Settings::SetAccountName(const std::string& name) {
    file_.SetValue(kAccountKey, platform::Utf8ToCp932(name));
}

}  // namespace lobby
