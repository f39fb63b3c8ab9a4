#include "core/util/pel_file_mng.h"

#include <algorithm>
#include <limits>
#include <mutex>

#include "platform/os/file.h"
#include "platform/os/path.h"
#include "platform/text/encoding.h"

namespace {

using platform::CompareNoCase;
using Directory = CPelFileMng::Directory;
using File = CPelFileMng::File;

std::mutex gManagerMutex;
std::optional<CPelFileMng> gManager;

auto WithManager(auto operation) {
    const std::scoped_lock lock(gManagerMutex);
    return operation(gManager ? *gManager : gManager.emplace());
}

std::string ReadName(ByteReader& in) {
    std::string name = in.FixedString(CPelFileMng::kNameBytes);
    if (name.size() == CPelFileMng::kNameBytes) in.Fail();
    return name;
}

Directory ReadDirectory(ByteReader& in, std::size_t directoryCount) {
    Directory entry{.nextSibling = in.U16(), .parent = in.U16(), .firstChild = in.U16(), .lastChild = in.U16()};
    in.Skip(4);
    entry.name = ReadName(in);
    if (std::max({entry.nextSibling, entry.parent, entry.firstChild, entry.lastChild}) >= directoryCount) in.Fail();
    return entry;
}

File ReadFileEntry(ByteReader& in, std::size_t directoryCount, std::uint32_t archiveSize) {
    File entry{.size = in.U32(), .offset = in.U32(), .directory = in.U16()};
    in.Skip(2);
    entry.name = ReadName(in);
    if (entry.directory >= directoryCount || !FitsIn(entry.offset, entry.size, archiveSize)) in.Fail();
    return entry;
}

/// The path's folders, then its file name, without a leading separator and without "." and "..".
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); i += platform::Cp932CharSize(path, i)) {
        if (path[i] != '/' && path[i] != '\\') continue;
        const std::string_view segment = path.substr(start, i - start);
        if (i != 0 && segment != "." && segment != "..") segments.push_back(segment);
        start = i + 1;
    }
    segments.push_back(path.substr(start));
    return segments;
}

std::string FittedName(std::string_view name) {
    return std::string(platform::Cp932Prefix(name, CPelFileMng::kNameBytes - 1));
}

}  // namespace

std::optional<Bytes> PelLoadFile(std::string_view path) {
    return WithManager([&](CPelFileMng& manager) { return manager.LoadFileNew(path); });
}

std::uint32_t PelGetFileSize(std::string_view path) {
    return WithManager([&](CPelFileMng& manager) { return manager.GetFileSize(path); });
}

bool PelReadFile(std::string_view path, std::span<std::uint8_t> buffer) {
    return WithManager([&](CPelFileMng& manager) { return manager.ReadFileTo(path, buffer); });
}

void DestroyPelFileMng() {
    const std::scoped_lock lock(gManagerMutex);
    gManager.reset();
}

void CPelFileMng::Reset() {
    directories_.assign(1, Directory{});
    files_.clear();
    archivePath_.clear();
    FreeData();
}

bool CPelFileMng::AttachArchive(std::string_view archivePath) {
    Reset();
    if (!ReadTables(archivePath)) {
        Reset();
        return false;
    }
    archivePath_ = archivePath;
    return true;
}

bool CPelFileMng::ReadTables(std::string_view archivePath) {
    const std::uint32_t archiveSize = GetDiskFileSize(archivePath);
    Bytes tables(std::min<std::size_t>(archiveSize, kHeaderBytes + kEntryBytes * (kMaxDirectories + kMaxFiles)));
    if (!ReadDiskAt(archivePath, tables, 0)) return false;

    ByteReader in(tables);
    const std::size_t directoryCount = in.U16();
    const std::size_t fileCount = in.U16();
    if (directoryCount == 0 || directoryCount > kMaxDirectories || fileCount > kMaxFiles) return false;

    in.Seek(kHeaderBytes + kEntryBytes);  // The root's entry says nothing.
    while (directories_.size() < directoryCount) directories_.push_back(ReadDirectory(in, directoryCount));
    while (files_.size() < fileCount) files_.push_back(ReadFileEntry(in, directoryCount, archiveSize));
    return in.Ok();
}

bool CPelFileMng::OpenArchive() {
    if (!AttachArchive(kArchivePath)) return false;
    data_ = platform::ReadFile(platform::HostPath(archivePath_));
    return data_.has_value();
}

int CPelFileMng::FindFile(std::string_view path) {
    if (path.empty() || (archivePath_.empty() && !AttachArchive(kArchivePath))) return kNotFound;

    std::vector<std::string_view> folders = SplitPath(path);
    const std::string_view name = folders.back();
    folders.pop_back();

    const auto comesBefore = [](const File& file, std::string_view other) {
        return CompareNoCase(file.name, other) < 0;
    };
    for (auto file = std::lower_bound(files_.begin(), files_.end(), name, comesBefore); file != files_.end(); ++file) {
        if (CompareNoCase(file->name, name) == 0 && LiesIn(*file, folders))
            return static_cast<int>(file - files_.begin());
    }
    return kNotFound;
}

bool CPelFileMng::LiesIn(const File& file, std::span<const std::string_view> folders) const {
    std::uint16_t directory = file.directory;
    for (; folders.size() > 1 && directory != kRoot; folders = folders.first(folders.size() - 1)) {
        const std::string_view name = directories_[directory].name;
        if (CompareNoCase(name.substr(0, folders.back().size()), folders.back()) != 0) return false;
        directory = directories_[directory].parent;
    }
    return true;
}

std::uint32_t CPelFileMng::GetFileSize(std::string_view path) {
    const int index = FindFile(path);
    return index == kNotFound ? GetDiskFileSize(path) : GetEntrySize(index);
}

std::optional<Bytes> CPelFileMng::LoadFileNew(std::string_view path) {
    Bytes contents(GetFileSize(path));
    if (contents.empty() || !ReadFileTo(path, contents)) return std::nullopt;
    return contents;
}

bool CPelFileMng::ReadFileTo(std::string_view path, std::span<std::uint8_t> buffer) {
    const int index = FindFile(path);
    const std::uint32_t size = index == kNotFound ? GetDiskFileSize(path) : GetEntrySize(index);
    if (size > buffer.size()) return false;
    buffer = buffer.first(size);

    if (index == kNotFound) return ReadDiskAt(path, buffer, 0);
    const std::uint32_t offset = files_[static_cast<std::size_t>(index)].offset;
    return data_ ? CopyFromData(buffer, offset) : ReadDiskAt(archivePath_, buffer, offset);
}

bool CPelFileMng::CopyFromData(std::span<std::uint8_t> buffer, std::uint32_t offset) const {
    if (!data_ || !FitsIn(offset, buffer.size(), data_->size())) return false;
    std::copy_n(data_->begin() + offset, buffer.size(), buffer.begin());
    return true;
}

bool CPelFileMng::ReadDiskAt(std::string_view path, std::span<std::uint8_t> buffer, std::uint32_t offset) {
    return offset < GetDiskFileSize(path) && platform::ReadFileAt(platform::HostPath(path), offset, buffer);
}

std::uint32_t CPelFileMng::GetDiskFileSize(std::string_view path) {
    const std::uint64_t size = platform::FileSize(platform::HostPath(path)).value_or(0);
    return size <= std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(size) : 0;
}

std::uint16_t CPelFileMng::InsertDirectry(std::string_view name, std::uint16_t parent) {
    if (directories_.size() >= kMaxDirectories || parent >= directories_.size()) {
        Refuse(directories_.size() >= kMaxDirectories ? "PEL_DIRMAXをオーバー" : "親の設定が変");
        return kRoot;
    }
    const auto index = static_cast<std::uint16_t>(directories_.size());
    directories_.push_back({.parent = parent, .name = FittedName(name)});
    if (parent != kRoot) {
        Directory& above = directories_[parent];
        (above.firstChild == kRoot ? above.firstChild : directories_[above.lastChild].nextSibling) = index;
        above.lastChild = index;
    }
    return index;
}

bool CPelFileMng::InsertFile(std::string_view name, std::uint16_t directory) {
    if (files_.size() >= kMaxFiles || directory >= directories_.size()) {
        Refuse(files_.size() >= kMaxFiles ? "PEL_FILEMAXをオーバー" : "親の設定が変");
        return false;
    }
    const File file{.directory = directory, .name = FittedName(name)};
    // Sorted by the same case-insensitive order that the lookup's binary search assumes. In byte order "Box" would
    // stand before "apple", while the search, which ignores case, looks for "apple" before "Box" and would miss it.
    const auto comesBefore = [](const File& a, const File& b) {
        const int order = CompareNoCase(a.name, b.name);
        return order != 0 ? order < 0 : a.directory < b.directory;
    };
    files_.insert(std::ranges::lower_bound(files_, file, comesBefore), file);
    return true;
}

void CPelFileMng::Refuse(std::string_view text) const {
    if (errorBox_) errorBox_(text, "InsertDirectry() error");
}

std::uint16_t CPelFileMng::FindChildDirectory(std::uint16_t directory, std::string_view name) const {
    const Directory* above = GetDirectory(directory);
    std::uint16_t child = above ? above->firstChild : kRoot;
    // Counted, because a damaged archive may link its siblings in a ring.
    for (std::size_t seen = 0; child != kRoot && seen < directories_.size(); ++seen, child = GetNextSibling(child)) {
        if (name.empty() || directories_[child].name == name) return child;
    }
    return kRoot;
}

std::uint16_t CPelFileMng::GetNextSibling(std::uint16_t directory) const {
    const Directory* entry = GetDirectory(directory);
    return entry ? entry->nextSibling : kRoot;
}

const Directory* CPelFileMng::GetDirectory(std::uint16_t directory) const {
    return directory < directories_.size() ? &directories_[directory] : nullptr;
}

const File* CPelFileMng::GetFirstFileIn(std::uint16_t directory) const {
    return FirstFileIn(directory, files_.data());
}

const File* CPelFileMng::GetNextFileIn(const File& file) const {
    return FirstFileIn(file.directory, &file + 1);
}

const File* CPelFileMng::FirstFileIn(std::uint16_t directory, const File* from) const {
    const File* const end = files_.data() + files_.size();
    const File* found = std::ranges::find(from, end, directory, &File::directory);
    return found != end ? found : nullptr;
}
