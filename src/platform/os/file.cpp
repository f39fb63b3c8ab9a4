#include "platform/os/file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>

#include "platform/os/descriptor.h"
#include "platform/os/process.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

template <typename Container>
std::optional<Container> ReadWhole(const fs::path& path) {
    const auto size = FileSize(path);
    if (!size) return std::nullopt;
    Container contents(*size, 0);
    if (!ReadFileAt(path, 0, {reinterpret_cast<std::uint8_t*>(contents.data()), contents.size()})) return std::nullopt;
    return contents;
}

bool WriteAll(const Descriptor& file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file.Get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

mode_t CreationMode(FileAccess access) {
    switch (access) {
        case FileAccess::OwnerOnly: return 0600;
        case FileAccess::Executable: return 0777;
        case FileAccess::Ordinary: break;
    }
    return 0666;
}

fs::path TemporaryBeside(fs::path path) {
    static std::atomic<unsigned> count;
    return path += "." + std::to_string(ProcessId()) + "-" + std::to_string(count++) + ".tmp";
}

}  // namespace

std::optional<std::uint64_t> FileSize(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    return size;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& path) {
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

std::optional<std::string> ReadTextFile(const fs::path& path) {
    return ReadWhole<std::string>(path);
}

bool ReadFileAt(const fs::path& path, std::uint64_t offset, std::span<std::uint8_t> buffer) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return false;
    while (!buffer.empty()) {
        const ssize_t count = ::pread(file.Get(), buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        buffer = buffer.subspan(static_cast<std::size_t>(count));
        offset += static_cast<std::uint64_t>(count);
    }
    return true;
}

bool WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes, FileAccess access) {
    const fs::path temporary = TemporaryBeside(path);
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, CreationMode(access)));
    if (!file) return false;

    if (struct stat old; access == FileAccess::Ordinary && ::stat(path.c_str(), &old) == 0) {
        ::fchmod(file.Get(), old.st_mode & 0777);
    }
    const bool complete = WriteAll(file, bytes);
    file = {};
    if (complete && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

bool WriteFile(const fs::path& path, std::string_view text, FileAccess access) {
    return WriteFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, access);
}

}  // namespace platform
