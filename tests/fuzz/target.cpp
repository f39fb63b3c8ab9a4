#include "fuzz/target.h"

#include <algorithm>
#include <map>

#include "core/util/pel_file_mng.h"
#include "platform/os/file.h"

namespace fuzz {
namespace {

/// In a larger file, nearly every mutation falls on a pixel or a vertex.
constexpr std::size_t kMaxSeedBytes = 48 * 1024;

/// The smaller files of the installation that holds the data folder, the settings beside it among them, and of the
/// archive.
std::map<std::filesystem::path, Bytes> SmallDataFiles(const std::filesystem::path& dataFolder) {
    std::map<std::filesystem::path, Bytes> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder.parent_path())) {
        if (entry.is_regular_file() && entry.file_size() <= kMaxSeedBytes) {
            files[entry.path()] = platform::ReadFile(entry.path()).value();
        }
    }

    const std::string archivePath = dataFolder / "media.dat";
    CPelFileMng archive;
    archive.AttachArchive(archivePath);
    for (const CPelFileMng::File& file : archive.Files()) {
        if (file.size > kMaxSeedBytes) continue;
        Bytes bytes(file.size);
        if (CPelFileMng::ReadDiskAt(archivePath, bytes, file.offset)) files[file.name] = std::move(bytes);
    }
    return files;
}

}  // namespace

Targets AllTargets() {
    Targets all;
    for (const Targets& some : {FileTargets(), PictureTargets(), SceneTargets(), SoundTargets(), WireTargets()}) {
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

Seeds SeedsOf(const Target& target, const std::filesystem::path& dataFolder) {
    Seeds seeds = target.writeSeeds();
    for (const auto& [path, bytes] : SmallDataFiles(dataFolder)) {
        const std::string name = path.filename().string();
        if (std::ranges::any_of(target.nameEndings, [&](std::string_view end) { return name.ends_with(end); })) {
            seeds.push_back(bytes);
        }
    }
    return seeds;
}

}  // namespace fuzz
