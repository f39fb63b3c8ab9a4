#include "platform/os/instance_lock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

std::optional<std::string> LockFolder() {
    if (const char* folder = std::getenv("XDG_RUNTIME_DIR"); folder && *folder) return folder;

    const std::string folder = "/tmp/zynplay-" + std::to_string(::geteuid());
    ::mkdir(folder.c_str(), 0700);
    struct stat status;
    const bool isOurs =
        ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
    return isOurs ? std::optional(folder) : std::nullopt;
}

Descriptor OpenLockFile(std::string_view name, int flags) {
    const auto folder = LockFolder();
    if (!folder) return {};
    const std::string path = *folder + "/" + std::string(name) + ".lock";
    return Descriptor(::open(path.c_str(), flags | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600));
}

constexpr struct flock kWholeFile = {.l_type = F_WRLCK, .l_whence = SEEK_SET};

}  // namespace

std::optional<InstanceLock> InstanceLock::Acquire(std::string_view name) {
    Descriptor file = OpenLockFile(name, O_CREAT);
    if (!file) return InstanceLock({}, false);
    if (::fcntl(file.Get(), F_OFD_SETLK, &kWholeFile) == 0) return InstanceLock(std::move(file), true);
    if (errno == EAGAIN || errno == EACCES) return std::nullopt;
    return InstanceLock(std::move(file), false);
}

bool InstanceLock::IsHeld(std::string_view name) {
    const Descriptor file = OpenLockFile(name, 0);
    struct flock holder = kWholeFile;
    return file && ::fcntl(file.Get(), F_OFD_GETLK, &holder) == 0 && holder.l_type != F_UNLCK;
}

}  // namespace platform
