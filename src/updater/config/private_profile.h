#pragma once

#include <filesystem>
#include <list>
#include <map>
#include <memory>

#include "updater/config/profile_line.h"

/// An INI text with typed values, which keeps its lines in order, comments included. Names are case-sensitive.
///
/// Reading ends quietly at the first line that does not parse. Opening fails for a key outside any section and for a
/// section or key given twice. A value is only ever read or changed as the type that it was written as.
class IPrivateProfile {
public:
    IPrivateProfile() = default;
    IPrivateProfile(const IPrivateProfile&) = delete;
    IPrivateProfile& operator=(const IPrivateProfile&) = delete;

    void Clear();
    void SetName(std::filesystem::path name) { name_ = std::move(name); }

    /// Any two line-end bytes in a row end one line, so LF LF swallows a blank line.
    bool OpenBuffer(std::string_view text);
    bool OpenFile(const std::filesystem::path& path);
    bool IsOpen() const { return !name_.empty(); }
    /// Whether the latest opening stopped at a bad line.
    bool StoppedEarly() const { return stoppedEarly_; }

    std::optional<std::string> Serialize() const;
    /// An empty path means the file that was opened.
    bool WriteFile(const std::filesystem::path& path = {}) const;

    std::optional<std::string> GetText(const std::string& section, const std::string& key) const;
    std::optional<float> GetFloat(const std::string& section, const std::string& key) const;
    std::optional<std::int32_t> GetInt(const std::string& section, const std::string& key) const;

    /// These change a key that exists; an integer keeps its radix.
    bool SetText(const std::string& section, const std::string& key, std::string value);
    bool SetFloat(const std::string& section, const std::string& key, float value);
    bool SetInt(const std::string& section, const std::string& key, std::int32_t value);

    /// These add a key that does not, directly under its section's header, which goes at the end if it is new.
    bool AddText(const std::string& section, const std::string& key, std::string value);
    bool AddFloat(const std::string& section, const std::string& key, float value);
    bool AddInt(const std::string& section, const std::string& key, std::int32_t value);

    int SectionCount() const { return static_cast<int>(sections_.size()); }
    /// In the order of the names.
    std::optional<std::string> SectionName(int index) const;

private:
    struct Section {
        std::list<ProfileLine>::iterator header;
        std::map<std::string, ProfileLine*> keys;
    };

    bool Open(std::string_view text, std::string_view (*takeLine)(std::string_view&), std::filesystem::path name);
    bool BuildIndex();
    template <typename T>
    T* Find(const std::string& section, const std::string& key) const;
    bool Add(const std::string& section, ProfileLine line);

    std::list<ProfileLine> lines_;
    std::map<std::string, Section> sections_;
    std::filesystem::path name_;  ///< Empty while nothing is open.
    bool stoppedEarly_ = false;
};

inline std::unique_ptr<IPrivateProfile> IPrivateProfileCreate() {
    return std::make_unique<IPrivateProfile>();
}
