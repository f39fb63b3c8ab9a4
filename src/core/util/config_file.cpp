#include "core/util/config_file.h"

#include "core/util/format.h"
#include "platform/os/file.h"
#include "platform/text/encoding.h"

namespace {

constexpr std::string_view kMissingKeySentinel = "pel::nores";
constexpr std::string_view kLineEnd = "\r\n";

/// Where a key stands in a file's text, or else where it belongs.
struct KeyPlace {
    std::optional<std::string_view> value;  ///< What follows the '=', up to the line end.
    std::optional<std::size_t> sectionEnd;  ///< The offset behind the section's last line that is not blank.
};

bool SameName(std::string_view written, std::string_view name) {
    return platform::CompareNoCase(TrimBlanks(written), name) == 0;
}

KeyPlace Locate(std::string_view text, std::string_view section, std::string_view key) {
    KeyPlace place;
    for (std::size_t start = 0, next = 0; start < text.size(); start = next) {
        next = std::min(text.find('\n', start), text.size() - 1) + 1;
        const std::string_view line = TrimBlanks(text.substr(start, next - start));
        if (line.starts_with('[')) {
            if (place.sectionEnd) break;
            if (SameName(line.substr(1, line.rfind(']') - 1), section)) place.sectionEnd = next;
        } else if (place.sectionEnd && !line.empty()) {
            place.sectionEnd = next;
            const std::size_t equals = line.find('=');
            if (equals != line.npos && SameName(line.substr(0, equals), key)) return {line.substr(equals + 1), next};
        }
    }
    return place;
}

std::string_view Unquoted(std::string_view value) {
    const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

ConfigFile SettingsOfWorkingDirectory() {
    std::error_code ignored;
    return ConfigFile(std::filesystem::current_path(ignored) / "config.ini", "ZYN DEMO");
}

ConfigFile& PlayerSettings() {
    static ConfigFile file = SettingsOfWorkingDirectory();
    return file;
}

}  // namespace

std::optional<std::string> ConfigFile::Read(std::string_view key) const {
    const std::string text = platform::ReadTextFile(path_).value_or("");
    const auto value = Locate(text, section_, key).value;
    if (!value) return std::nullopt;
    return std::string(Unquoted(TrimBlanks(*value)));
}

bool ConfigFile::Write(std::string_view key, std::string_view value) const {
    const auto existing = platform::ReadTextFile(path_);
    if (!existing && platform::FileSize(path_)) return false;  // There, but unreadable: do not replace it.

    std::string text = existing.value_or("");
    if (!text.empty() && !text.ends_with('\n')) text += kLineEnd;

    const KeyPlace place = Locate(text, section_, key);
    const std::string newLine = std::string(key).append("=").append(value).append(kLineEnd);
    if (place.value) {
        text.replace(static_cast<std::size_t>(place.value->data() - text.data()), place.value->size(), value);
    } else if (place.sectionEnd) {
        text.insert(*place.sectionEnd, newLine);
    } else {
        text.append("[").append(section_).append("]").append(kLineEnd).append(newLine);
    }
    return platform::WriteFile(path_, text);
}

std::optional<std::string> ReadConfigString(std::string_view key, std::size_t bufferSize) {
    const auto value = PlayerSettings().Read(key);
    if (!value || value->starts_with(kMissingKeySentinel)) return std::nullopt;
    return value->substr(0, bufferSize - 1);
}

bool WriteConfigString(std::string_view key, std::string_view value) {
    return PlayerSettings().Write(key, value);
}

void UseConfigOfWorkingDirectory() {
    PlayerSettings() = SettingsOfWorkingDirectory();
}
