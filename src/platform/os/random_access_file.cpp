#include "platform/os/random_access_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace platform {
namespace {

int CreationFlags(RandomAccessFile::Creation creation) {
    switch (creation) {
        case RandomAccessFile::Creation::MustExist: break;
        case RandomAccessFile::Creation::MustBeNew: return O_CREAT | O_EXCL;
        case RandomAccessFile::Creation::OpenOrCreate: return O_CREAT;
        case RandomAccessFile::Creation::Replace: return O_CREAT | O_TRUNC;
    }
    return 0;
}

}  // namespace

std::optional<RandomAccessFile> RandomAccessFile::Open(const std::filesystem::path& path, const Options& options) {
    const int access = !options.write ? O_RDONLY : options.read ? O_RDWR : O_WRONLY;
    // Without O_NONBLOCK, opening a pipe would wait for its other end.
    Descriptor descriptor(
        ::open(path.c_str(), access | CreationFlags(options.creation) | O_CLOEXEC | O_NONBLOCK, 0666));
    struct stat status {};
    if (!descriptor || ::fstat(descriptor.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return RandomAccessFile(std::move(descriptor));
}

std::uint64_t RandomAccessFile::Size() const {
    struct stat status {};
    return ::fstat(descriptor_.Get(), &status) == 0 ? status.st_size : 0;
}

std::int64_t RandomAccessFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const {
    for (;;) {
        const ssize_t count = ::pread(descriptor_.Get(), buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (count >= 0) return count;
        if (errno != EINTR) return -errno;
    }
}

}  // namespace platform
