#include <cstdio>
#include <stdexcept>

#include "core/util/format.h"
#include "file_list/content_packer.h"
#include "platform/os/file.h"
#include "platform/os/path.h"
#include "updater/stored_paths.h"

int main(int argc, char** argv) try {
    if (argc != 5 || LeadingInt(argv[2]) < 1) {
        throw std::invalid_argument(
            "usage: pack_content CONTENT_ID VERSION FOLDER SERVER_ROOT   (versions begin at 1)");
    }
    for (const auto& [path, bytes] : PackContent(argv[1], LeadingInt(argv[2]), CollectContent(argv[3]))) {
        const std::filesystem::path file = argv[4] / platform::HostPath(path).relative_path();
        MakeDirectories(file);
        if (!platform::WriteFile(file, bytes)) throw std::runtime_error("cannot write " + file.string());
    }
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
