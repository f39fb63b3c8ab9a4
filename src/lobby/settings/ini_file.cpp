#include "lobby/settings/ini_file.h"

#include "lobby/util/words.h"
#include "platform/os/file.h"

namespace lobby {
namespace {

constexpr std::string_view kPasswordKey = "account_pass";

std::optional<SettingsEntry> ParseLine(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || line.starts_with(';')) return std::nullopt;
    return SettingsEntry{.key = std::string(TrimSpaces(line.substr(0, equals))),
                         .value = std::string(TrimSpaces(line.substr(equals + 1)))};
}

}  // namespace

int CIniFile::Open(const std::filesystem::path& folder, const std::string& baseName) {
    path_ = folder / (baseName + ".ini");
    entries_.clear();
    changed_ = false;
    for (const std::string& line : Split(platform::ReadTextFile(path_).value_or(""), '\n')) {
        if (auto entry = ParseLine(line)) entries_.push_back(std::move(*entry));
    }
    return static_cast<int>(entries_.size());
}

std::optional<std::string> CIniFile::GetValue(const std::string& key) const {
    for (const SettingsEntry& entry : entries_) {
        if (!entry.replaced && entry.key == key) return entry.value;
    }
    return std::nullopt;
}

void CIniFile::SetValue(const std::string& key, const std::string& value) {
    // Every one: a second line of the same key would otherwise hide the new value.
    for (SettingsEntry& entry : entries_) entry.replaced |= entry.key == key;
    entries_.push_back({key, value});
    changed_ = true;
}

int CIniFile::Save() {
    if (!changed_) return 0;
    std::string text;
    int written = 0;
    for (const SettingsEntry& entry : entries_) {
        if (entry.key == kPasswordKey) continue;
        text += (entry.replaced ? ";" : "") + entry.key + " = " + entry.value + "\n";
        ++written;
    }

    const auto backup = std::filesystem::path(path_).replace_extension(".bak");
    std::error_code ignored;
    std::filesystem::remove(backup, ignored);
    std::filesystem::rename(path_, backup, ignored);
    if (!platform::WriteFile(path_, text)) {
        std::filesystem::rename(backup, path_, ignored);
        return 0;
    }
    changed_ = false;
    return written;
}

}  // namespace lobby
