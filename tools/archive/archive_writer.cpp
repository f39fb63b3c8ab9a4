#include "archive/archive_writer.h"

#include <stdexcept>

#include "core/util/byte_writer.h"
#include "core/util/pel_file_mng.h"

namespace {

/// A name within the directory of that index.
using Place = std::pair<std::uint16_t, std::string>;

std::string CheckedName(std::string_view name) {
    if (name.empty() || name.size() >= CPelFileMng::kNameBytes) {
        throw std::invalid_argument("no name for an archive: " + std::string(name));
    }
    return std::string(name);
}

/// Enters the path's folders that are new, and tells where its file lies.
Place EnterFolders(CPelFileMng& tables, std::map<Place, std::uint16_t>& folders, std::string_view path) {
    std::uint16_t directory = CPelFileMng::kRoot;
    for (std::size_t slash; (slash = path.find('/')) != path.npos; path.remove_prefix(slash + 1)) {
        const auto [folder, isNew] = folders.try_emplace({directory, CheckedName(path.substr(0, slash))});
        if (isNew) folder->second = tables.InsertDirectry(folder->first.second, directory);
        directory = folder->second;
    }
    return {directory, CheckedName(path)};
}

void WriteDirectory(ByteWriter& out, const CPelFileMng::Directory& directory) {
    out.WriteArray(std::array{directory.nextSibling, directory.parent, directory.firstChild, directory.lastChild});
    out.Zeros(4);
    out.FixedString(directory.name, CPelFileMng::kNameBytes);
}

}  // namespace

Bytes PackArchive(const std::map<std::string, Bytes>& files) {
    CPelFileMng tables;
    tables.SetErrorBox([](std::string_view text, std::string_view) { throw std::invalid_argument(std::string(text)); });
    std::map<Place, std::uint16_t> folders;
    std::map<Place, ByteSpan> contents;
    for (const auto& [path, bytes] : files) {
        if (bytes.empty()) throw std::invalid_argument("an archive cannot hold the empty file " + path);
        const Place place = EnterFolders(tables, folders, path);
        tables.InsertFile(place.second, place.first);
        contents[place] = bytes;
    }

    ByteWriter out;
    out.U16(static_cast<std::uint16_t>(tables.Directories().size()));
    out.U16(static_cast<std::uint16_t>(tables.Files().size()));
    out.PadTo(CPelFileMng::kHeaderBytes);
    for (const auto& directory : tables.Directories()) WriteDirectory(out, directory);

    const std::size_t contentsStart = out.Size() + CPelFileMng::kEntryBytes * tables.Files().size();
    ByteWriter body;
    for (const auto& file : tables.Files()) {
        const ByteSpan bytes = contents.at({file.directory, file.name});
        out.U32(static_cast<std::uint32_t>(bytes.size()));
        out.U32(static_cast<std::uint32_t>(contentsStart + body.Size()));
        out.U16(file.directory);
        out.Zeros(2);
        out.FixedString(file.name, CPelFileMng::kNameBytes);
        body.Append(bytes);
    }
    out.Append(body.View());
    return out.Finish();
}
