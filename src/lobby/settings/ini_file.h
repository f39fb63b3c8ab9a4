#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lobby {

struct SettingsEntry {
    std::string key;
    std::string value;
    bool replaced = false;  ///< Written once more, as a comment.
};

/// A file of "key = value" lines, read once and written once. Keys and values are the file's bytes, unconverted.
class CIniFile {
public:
    /// Reads `baseName`.ini and returns the number of its entries; a missing file has none.
    int Open(const std::filesystem::path& folder, const std::string& baseName);

    std::optional<std::string> GetValue(const std::string& key) const;

    /// The new entry goes to the end, and the old one stays in its place as replaced.
    void SetValue(const std::string& key, const std::string& value);

    /// After a change, keeps the old file as `baseName`.bak and writes a new one without comments or a password.
    /// Returns the number of entries written.
    int Save();

private:
    std::filesystem::path path_;
    std::vector<SettingsEntry> entries_;
    bool changed_ = false;
};

}  // namespace lobby
