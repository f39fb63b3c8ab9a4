#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// One section of an INI file, read and written a key at a time with no cache.
///
/// Section and key names ignore letter case, blanks around names and values do not count, a value may stand in quotes,
/// and a line that begins with ';' is a comment. Writing a key keeps every other line as it is.
class ConfigFile {
public:
    ConfigFile(std::filesystem::path path, std::string section)
        : path_(std::move(path)), section_(std::move(section)) {}

    std::optional<std::string> Read(std::string_view key) const;
    bool Write(std::string_view key, std::string_view value) const;

private:
    std::filesystem::path path_;
    std::string section_;
};

/// The player's settings: section "ZYN DEMO" of "config.ini" in the directory that was current at the first call.
/// The value is cut to `bufferSize` - 1 bytes; one that begins with "pel::nores" counts as missing.
std::optional<std::string> ReadConfigString(std::string_view key, std::size_t bufferSize = 260);
bool WriteConfigString(std::string_view key, std::string_view value);
/// From now on the settings are those of the directory that is current at this call.
void UseConfigOfWorkingDirectory();
