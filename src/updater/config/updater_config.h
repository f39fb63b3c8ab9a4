#pragma once

#include "updater/config/private_profile.h"

enum class ConfigError : int { None = 0, Unreadable = -1, ShortWrite = -3, Unparsable = -4, Unserialisable = -5 };

/// The update client's settings and its record of what is installed. The file is stored enciphered, under the key in
/// the ".key" file beside it. Texts are code page 932; a key that is missing or of another type gives its default.
class UpdaterConfig {
public:
    static constexpr int kEntryCount = 8;
    static constexpr int kNetworkEntry = 0;
    static constexpr int kSingleEntry = 1;
    static constexpr const char* kDefaultNoticeFormat = "./information/%06d.txt";

    /// Enciphers a plain file first. A file that cannot be made sense of is left as it is.
    ConfigError Open(const std::filesystem::path& path);
    ConfigError OpenPlain(const std::filesystem::path& path);
    /// An empty path means the file that was opened.
    ConfigError Save(const std::filesystem::path& path = {}) const;
    static ConfigError EncryptIfPlain(const std::filesystem::path& path);

    /// Only the first two entries have defaults, and the network entry's program cannot be changed.
    std::optional<std::string> GetTitle(int entry) const;
    std::string GetExecuteFile(int entry) const;
    std::string GetArgument(int entry) const;

    /// Empty when the installation names none.
    std::string GetServerAddress() const { return Text("update_server", "address", ""); }
    /// Whatever is configured.
    static std::string GetServerPort() { return "45602"; }

    /// A path with one integer conversion in it; the default in place of anything else.
    std::string GetNoticeDirectory() const;
    std::int32_t GetNoticeNumber() const { return profile_.GetInt("notify", "latest_number").value_or(-1); }
    void SetNoticeNumber(std::int32_t number) { Store("notify", "latest_number", number); }

    std::string GetUpdaterContentId() const { return Text("updater", "content_id", "zynu"); }
    std::string GetUpdaterContentDir() const { return Text("updater", "content_dir", "."); }
    void SetUpdaterVersion(std::int32_t version) { Store("updater", "latest_version_number", version); }

    std::string GetApplicationContentId() const { return Text("application", "content_id", "zync"); }
    std::string GetApplicationContentDir() const { return Text("application", "content_dir", "."); }
    void SetApplicationVersion(std::int32_t version) { Store("application", "latest_version_number", version); }

private:
    std::string Text(const std::string& section, const std::string& key, const char* otherwise) const;
    void Store(const std::string& section, const std::string& key, std::int32_t value);

    std::filesystem::path path_;
    IPrivateProfile profile_;
};
