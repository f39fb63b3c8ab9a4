#include "updater/config/private_profile.h"

#include <algorithm>

#include "platform/os/file.h"

namespace {

constexpr std::string_view kLineEnds = "\r\n";
constexpr const char* kBufferName = "\\data\\";
constexpr const char* kAlreadyOpen = "既にファイルが開かれている";

std::string_view TakeBufferLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find_first_of(kLineEnds));
    text.remove_prefix(line.size());
    text.remove_prefix(std::min({text.find_first_not_of(kLineEnds), text.size(), kLineEnds.size()}));
    return line;
}

/// As text: CR LF ends a line as LF does, and any other CR belongs to its line, a last one at the end of the file too.
std::string_view TakeFileLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    if (end != text.npos && line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

bool ReportUnopened(const std::filesystem::path& path) {
    return ReportProfileError("ファイルを開くことが出来ませんでした。(" + path.string() + ")");
}

template <typename T>
std::optional<T> CopyOf(const T* value) {
    return value ? std::optional(*value) : std::nullopt;
}

template <typename T>
bool Assign(T* target, T value) {
    if (target) *target = std::move(value);
    return target != nullptr;
}

}  // namespace

void IPrivateProfile::Clear() {
    sections_.clear();
    lines_.clear();
    name_.clear();
}

bool IPrivateProfile::OpenBuffer(std::string_view text) {
    if (IsOpen()) return ReportProfileError(kAlreadyOpen);
    return Open(text, TakeBufferLine, kBufferName);
}

bool IPrivateProfile::OpenFile(const std::filesystem::path& path) {
    if (IsOpen()) return ReportProfileError(kAlreadyOpen);
    const auto text = platform::ReadTextFile(path);
    return text ? Open(*text, TakeFileLine, path) : ReportUnopened(path);
}

bool IPrivateProfile::Open(std::string_view text, std::string_view (*takeLine)(std::string_view&),
                           std::filesystem::path name) {
    Clear();
    stoppedEarly_ = false;
    while (!text.empty() && !stoppedEarly_) {
        std::optional<ProfileLine> line = ProfileLine::Parse(takeLine(text));
        if (line) lines_.push_back(std::move(*line));
        stoppedEarly_ = !line;
    }
    name_ = std::move(name);
    if (BuildIndex()) return true;
    Clear();
    return false;
}

bool IPrivateProfile::BuildIndex() {
    Section* current = nullptr;
    for (auto line = lines_.begin(); line != lines_.end(); ++line) {
        if (line->IsSection()) {
            const auto [section, isNew] = sections_.try_emplace(line->name, Section{line});
            if (!isNew) return ReportProfileError("セッションの二重登録をしようとしました");
            current = &section->second;
        } else if (line->HasContent()) {
            if (!current) return ReportProfileError("セクションが指定されていない");
            if (!current->keys.emplace(line->name, &*line).second)
                return ReportProfileError("キーの二重登録をしようとしました");
        }
    }
    return true;
}

std::optional<std::string> IPrivateProfile::Serialize() const {
    if (!IsOpen()) {
        ReportProfileError("ファイルが開かれていない");
        return std::nullopt;
    }
    std::string text;
    for (const ProfileLine& line : lines_) text += line.Text() + '\n';
    return text;
}

bool IPrivateProfile::WriteFile(const std::filesystem::path& path) const {
    const std::filesystem::path& target = path.empty() ? name_ : path;
    const auto text = Serialize();
    return text && (platform::WriteFile(target, *text) || ReportUnopened(target));
}

template <typename T>
T* IPrivateProfile::Find(const std::string& section, const std::string& key) const {
    const auto found = sections_.find(section);
    if (found == sections_.end() || !found->second.keys.contains(key)) return nullptr;
    return std::get_if<T>(&found->second.keys.at(key)->content);
}

std::optional<std::string> IPrivateProfile::GetText(const std::string& section, const std::string& key) const {
    return CopyOf(Find<std::string>(section, key));
}

std::optional<float> IPrivateProfile::GetFloat(const std::string& section, const std::string& key) const {
    return CopyOf(Find<float>(section, key));
}

std::optional<std::int32_t> IPrivateProfile::GetInt(const std::string& section, const std::string& key) const {
    const auto* integer = Find<ProfileLine::Integer>(section, key);
    return CopyOf(integer ? &integer->value : nullptr);
}

bool IPrivateProfile::SetText(const std::string& section, const std::string& key, std::string value) {
    return Assign(Find<std::string>(section, key), std::move(value));
}

bool IPrivateProfile::SetFloat(const std::string& section, const std::string& key, float value) {
    return Assign(Find<float>(section, key), value);
}

bool IPrivateProfile::SetInt(const std::string& section, const std::string& key, std::int32_t value) {
    auto* integer = Find<ProfileLine::Integer>(section, key);
    return Assign(integer ? &integer->value : nullptr, value);
}

bool IPrivateProfile::AddText(const std::string& section, const std::string& key, std::string value) {
    return Add(section, {key, std::move(value)});
}

bool IPrivateProfile::AddFloat(const std::string& section, const std::string& key, float value) {
    return Add(section, {key, value});
}

bool IPrivateProfile::AddInt(const std::string& section, const std::string& key, std::int32_t value) {
    return Add(section, {key, ProfileLine::Integer{value}});
}

bool IPrivateProfile::Add(const std::string& section, ProfileLine line) {
    const auto [entry, isNew] = sections_.try_emplace(section);
    auto& [header, keys] = entry->second;
    if (isNew) header = lines_.insert(lines_.end(), {section, ProfileLine::Section{}});
    if (keys.contains(line.name)) return false;

    ProfileLine& added = *lines_.insert(std::next(header), std::move(line));
    keys[added.name] = &added;
    return true;
}

std::optional<std::string> IPrivateProfile::SectionName(int index) const {
    if (index < 0 || index >= SectionCount()) return std::nullopt;
    return std::next(sections_.begin(), index)->first;
}
