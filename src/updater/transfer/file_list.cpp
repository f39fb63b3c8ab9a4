#include "updater/transfer/file_list.h"

#include "core/util/byte_writer.h"
#include "platform/os/file.h"
#include "platform/os/path.h"
#include "updater/stored_paths.h"

namespace {

/// Judged on the very path that would be used.
bool StaysInside(const std::string& name) {
    const std::filesystem::path path = platform::ProgramPath(name);
    return !name.empty() && name.size() < FileEntry::kNameBytes && SplitPath(name).drive.empty() &&
           path.is_relative() && std::ranges::count(path, "..") == 0 && path.has_filename() && path.filename() != ".";
}

}  // namespace

std::filesystem::path FileEntry::PathIn(const std::filesystem::path& folder) const {
    return folder / platform::ProgramPath(name);
}

bool FileEntry::IsProgram() const {
    return platform::ProgramPath(name) != platform::HostPath(name);
}

std::optional<FileList> ParseFileList(ByteSpan bytes, CutShortList cutShort) {
    ByteReader in(bytes);
    FileList list{.version = in.I32()};
    const std::uint32_t count = in.U32();
    while (list.entries.size() < count) {
        ByteReader stored = in.Sub(FileEntry::kStoredBytes);
        if (!in.Ok()) break;
        list.entries.push_back({.name = stored.FixedString(FileEntry::kNameBytes),
                                .size = stored.I32(),
                                .gzipHash = stored.Read<orv::sha1_hash>(),
                                .hash = stored.Read<orv::sha1_hash>(),
                                .flags = stored.U32()});
        if (!StaysInside(list.entries.back().name)) return std::nullopt;
    }
    if (in.Ok()) return list;
    if (cutShort == CutShortList::Refuse) return std::nullopt;
    list.version = 0;
    return list;
}

std::optional<FileList> LoadFileList(const std::filesystem::path& path, CutShortList cutShort) {
    const auto bytes = platform::ReadFile(path);
    return bytes ? ParseFileList(*bytes, cutShort) : std::nullopt;
}

std::uint32_t ContentIdOf(std::string_view text) {
    ByteWriter out;
    out.FixedString(text, sizeof(std::uint32_t));
    return ByteReader(out.View()).U32();
}

std::string MakeContentDirName(std::uint32_t contentId, std::int32_t version) {
    ByteWriter id;
    id.U32(contentId);
    std::string name = ByteReader(id.View()).FixedString(sizeof contentId) + '_';
    for (int shift = 28; shift >= 0; shift -= 4) name += static_cast<char>('0' + (version >> shift & 0xF));
    return name;
}

FileListChanges DiffFileLists(const FileEntries& before, const FileEntries& after) {
    FileListChanges changes{.removed = before};
    for (const FileEntry& entry : after) {
        const auto old = std::ranges::find(changes.removed, entry.name, &FileEntry::name);
        if (old == changes.removed.end()) {
            changes.added.push_back(entry);
            continue;
        }
        if (old->size != entry.size || old->hash != entry.hash) changes.changed.push_back(entry);
        changes.removed.erase(old);
    }
    return changes;
}
