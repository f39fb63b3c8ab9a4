#include "platform/os/path.h"

#include <algorithm>

#include "platform/text/encoding.h"

namespace platform {

std::filesystem::path HostPath(std::string_view storedPath) {
    // Convert first: the second byte of a Japanese character can be a backslash.
    std::string path = Cp932ToUtf8(storedPath);
    std::ranges::replace(path, '\\', '/');
    return path;
}

std::filesystem::path ProgramPath(std::string_view storedPath) {
    std::filesystem::path path = HostPath(storedPath);
    if (CompareNoCase(path.extension().native(), ".exe") == 0) path.replace_extension();
    return path;
}

std::filesystem::path OwnProgramPath() {
    // Read once: after an update has replaced the file, the link names the deleted one.
    static const std::filesystem::path path = [] {
        std::error_code error;
        return std::filesystem::read_symlink("/proc/self/exe", error);
    }();
    return path;
}

}  // namespace platform
