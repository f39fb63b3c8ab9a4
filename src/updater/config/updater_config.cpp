#include "updater/config/updater_config.h"

#include "platform/os/file.h"
#include "platform/text/encoding.h"
#include "updater/config/config_cipher.h"
#include "updater/transfer/notices.h"

namespace fs = std::filesystem;

namespace {

fs::path KeyPathOf(fs::path config) {
    return config.replace_extension(".key");
}

std::string EntrySection(int entry) {
    return entry == 0 ? "exe" : "exe" + std::to_string(entry);
}

/// Noise parses as an empty profile, which the next save would write over the real one.
bool IsNoise(const IPrivateProfile& profile, std::string_view text) {
    return profile.SectionCount() == 0 && (profile.StoppedEarly() || !LooksLikePlainText(AsBytes(text)));
}

bool OpenText(IPrivateProfile& profile, std::string_view text) {
    profile.Clear();
    if (profile.OpenBuffer(text) && !IsNoise(profile, text)) return true;
    profile.Clear();
    return false;
}

ConfigError WriteEnciphered(const fs::path& path, std::string_view text) {
    const auto key = ConfigKey::LoadOrCreate(KeyPathOf(path));
    return key && platform::WriteFile(path, EncryptBuffer(text, *key)) ? ConfigError::None : ConfigError::ShortWrite;
}

}  // namespace

ConfigError UpdaterConfig::EncryptIfPlain(const fs::path& path) {
    const auto text = platform::ReadTextFile(path);
    if (!text || text->empty()) return ConfigError::Unreadable;
    if (!LooksLikePlainText(AsBytes(*text))) return ConfigError::None;
    // Once enciphered, a mistake in it could no longer be corrected by hand.
    IPrivateProfile trial;
    return OpenText(trial, *text) ? WriteEnciphered(path, *text) : ConfigError::Unparsable;
}

ConfigError UpdaterConfig::Open(const fs::path& path) {
    if (const ConfigError error = EncryptIfPlain(path); error != ConfigError::None) return error;
    const auto bytes = platform::ReadFile(path);
    if (!bytes) return ConfigError::Unreadable;

    const auto key = ConfigKey::Load(KeyPathOf(path));
    const auto deciphered = key ? DecryptBuffer(*bytes, *key) : std::nullopt;
    if (!(deciphered && OpenText(profile_, *deciphered)) && !OpenText(profile_, AsText(*bytes)))
        return ConfigError::Unparsable;
    path_ = path;
    return ConfigError::None;
}

ConfigError UpdaterConfig::OpenPlain(const fs::path& path) {
    profile_.Clear();
    if (!profile_.OpenFile(path) || IsNoise(profile_, platform::ReadTextFile(path).value_or(""))) {
        profile_.Clear();
        return ConfigError::Unreadable;
    }
    path_ = path;
    return ConfigError::None;
}

ConfigError UpdaterConfig::Save(const fs::path& path) const {
    const auto text = profile_.Serialize();
    if (!text) return ConfigError::Unserialisable;
    return text->empty() ? ConfigError::None : WriteEnciphered(path.empty() ? path_ : path, *text);
}

std::optional<std::string> UpdaterConfig::GetTitle(int entry) const {
    const auto title = profile_.GetText(EntrySection(entry), "title");
    if (title || entry > kSingleEntry) return title;
    return platform::Utf8ToCp932(entry == kNetworkEntry ? "ネットワーク版" : "シングル版");
}

std::string UpdaterConfig::GetExecuteFile(int entry) const {
    if (entry == kNetworkEntry) return ".\\QX\\roomdesk.exe";
    return Text(EntrySection(entry), "execute_file", entry == kSingleEntry ? ".\\QX\\zynplay.exe" : "");
}

std::string UpdaterConfig::GetArgument(int entry) const {
    return entry == kNetworkEntry ? "start" : Text(EntrySection(entry), "argument", "");
}

std::string UpdaterConfig::GetNoticeDirectory() const {
    const std::string format = Text("notify", "directory", kDefaultNoticeFormat);
    return FormatNoticePath(format, 0) ? format : kDefaultNoticeFormat;
}

std::string UpdaterConfig::Text(const std::string& section, const std::string& key, const char* otherwise) const {
    return profile_.GetText(section, key).value_or(otherwise);
}

void UpdaterConfig::Store(const std::string& section, const std::string& key, std::int32_t value) {
    if (!profile_.SetInt(section, key, value)) profile_.AddInt(section, key, value);
}
