#include "file_list/content_packer.h"

#include <zlib.h>

#include <stdexcept>

#include "core/util/byte_writer.h"
#include "platform/os/file.h"
#include "platform/text/encoding.h"
#include "updater/stored_paths.h"

namespace fs = std::filesystem;

namespace {

Bytes Gzip(const Bytes& bytes) {
    constexpr int kWindowWithGzipWrapper = MAX_WBITS + 16;
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, kWindowWithGzipWrapper, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::bad_alloc();
    }
    Bytes packed(deflateBound(&stream, bytes.size()));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

}  // namespace

std::vector<ContentFile> CollectContent(const fs::path& folder) {
    std::vector<ContentFile> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        auto bytes = platform::ReadFile(entry.path());
        if (!bytes) throw std::runtime_error("cannot read " + entry.path().string());
        const bool isProgram = (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
        files.push_back(
            {platform::Utf8ToCp932(entry.path().lexically_relative(folder).string()) + (isProgram ? ".exe" : ""),
             std::move(*bytes), entry.path().extension() == ".ini" ? FileEntry::kAnySize : FileEntry::kVerifyHash});
    }
    std::ranges::sort(files, {}, &ContentFile::name);
    return files;
}

std::map<std::string, Bytes> PackContent(std::string_view contentId, std::int32_t version,
                                         const std::vector<ContentFile>& files) {
    const std::string root = "/" + MakeContentDirName(ContentIdOf(contentId), version);
    std::map<std::string, Bytes> served;
    ByteWriter list;
    list.I32(version);
    list.I32(static_cast<std::int32_t>(files.size()));
    for (const ContentFile& file : files) {
        if (file.name.size() >= FileEntry::kNameBytes) throw std::invalid_argument("name too long: " + file.name);
        const Bytes& gzip = served[root + "/" + WithSlashes(file.name) + ".gz"] = Gzip(file.bytes);
        list.FixedString(file.name, FileEntry::kNameBytes);
        list.I32(static_cast<std::int32_t>(file.bytes.size()));
        list.Write(orv::sha1_of(gzip));
        list.Write(orv::sha1_of(file.bytes));
        list.U32(file.flags);
    }
    served[root + ".info"] = list.Finish();
    return served;
}
