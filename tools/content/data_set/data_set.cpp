#include "content/data_set/data_set.h"

#include <stdexcept>

#include "archive/archive_writer.h"
#include "platform/os/file.h"

namespace content {
namespace {

bool BelongsInArchive(const std::string& path) {
    return path.starts_with("image/") || path.starts_with("media/texture/") || path == "media/light.mdx";
}

}  // namespace

DataSet Packed(const DataSet& data) {
    DataSet archived, plain;
    for (const auto& file : data) (BelongsInArchive(file.first) ? archived : plain).insert(file);
    plain["media.dat"] = PackArchive(archived);
    return plain;
}

void WriteDataSet(const DataSet& data, const std::filesystem::path& folder) {
    for (const auto& [name, bytes] : data) {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        if (!platform::WriteFile(path, bytes)) throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace content
