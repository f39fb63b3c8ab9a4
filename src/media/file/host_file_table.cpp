#include "media/file/host_file_table.h"

#include <algorithm>

#include "media/file/uv_file.h"
#include "platform/os/path.h"

namespace {

using Creation = platform::RandomAccessFile::Creation;

Creation CreationOf(std::int32_t mode) {
    if (mode & kUvFileCreateNew) return mode & kUvFileOpenOrCreate ? Creation::Replace : Creation::MustBeNew;
    return mode & (kUvFileDeleteFirst | kUvFileOpenOrCreate) ? Creation::OpenOrCreate : Creation::MustExist;
}

}  // namespace

bool UvHostFile::Open(std::string_view path, std::int32_t mode) {
    try {
        path_.assign(path);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const std::filesystem::path hostPath = platform::HostPath(path);
    if ((mode & kUvFileDeleteFirst) && !(mode & kUvFileCreateNew)) {
        std::error_code ignored;
        if (!is_directory(hostPath, ignored)) remove(hostPath, ignored);
    }
    file_ = platform::RandomAccessFile::Open(
        hostPath,
        {.read = (mode & kUvFileRead) != 0, .write = (mode & kUvFileWrite) != 0, .creation = CreationOf(mode)});
    mode_ = mode;
    return file_.has_value();
}

std::uint32_t UvHostFile::Size() const {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(file_->Size(), UINT32_MAX));
}

std::int32_t UvHostFile::ReadAt(std::uint32_t offset, std::span<std::uint8_t> chunk) {
    return static_cast<std::int32_t>(file_->ReadAt(offset, chunk));
}

UvHostFile* UvHostFileTable::Acquire(std::string_view path, std::int32_t mode) {
    for (UvHostFile& entry : entries_.Items()) {
        if (entry.IsFree() || entry.path_ != path || entry.mode_ != mode) continue;
        ++entry.references_;
        return &entry;
    }
    return OpenEntry(path, mode);
}

void UvHostFileTable::Release(UvHostFile& file) {
    if (--file.references_ == 0) file.Close();
}

UvHostFile* UvHostFileTable::OpenEntry(std::string_view path, std::int32_t mode) {
    UvHostFile* entry = entries_.FindFree();
    if (!entry || !entry->Open(path, mode)) return nullptr;
    entry->references_ = 1;
    return entry;
}
