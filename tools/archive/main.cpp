#include <cstdio>
#include <stdexcept>

#include "archive/archive_writer.h"
#include "platform/os/file.h"
#include "platform/text/encoding.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) try {
    if (argc != 3) throw std::invalid_argument("usage: pack_archive DATA_FOLDER ARCHIVE");

    std::map<std::string, Bytes> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(argv[1])) {
        if (!entry.is_regular_file() || entry.path().filename() == fs::path(argv[2]).filename()) continue;
        auto bytes = platform::ReadFile(entry.path());
        if (!bytes) throw std::runtime_error("cannot read " + entry.path().string());
        files[platform::Utf8ToCp932(entry.path().lexically_relative(argv[1]).string())] = std::move(*bytes);
    }
    if (!platform::WriteFile(argv[2], PackArchive(files)))
        throw std::runtime_error(std::string("cannot write ") + argv[2]);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
