#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "media/file/pool.h"
#include "media/file/read_host.h"
#include "platform/os/random_access_file.h"

/// A file of the operating system, shared by the disk files that opened the same path in the same mode.
class UvHostFile final : public UvChunkSource, public common::HookAllocated {
public:
    bool IsFree() const { return !file_; }
    /// Offsets have 32 bits: what lies beyond is not seen.
    std::uint32_t Size() const;
    std::int32_t ReadAt(std::uint32_t offset, std::span<std::uint8_t> chunk) override;

private:
    friend class UvHostFileTable;

    /// False also when there is no memory for the path.
    bool Open(std::string_view path, std::int32_t mode);
    void Close() { file_.reset(); }

    std::optional<platform::RandomAccessFile> file_;
    common::HookString path_;
    std::int32_t mode_ = 0;
    int references_ = 0;
};

class UvHostFileTable {
public:
    bool Create(std::size_t count) { return entries_.Create(count); }
    void Destroy() { entries_.Destroy(); }

    /// Shares the entry of this stored path and `UvFileMode`, or opens one. Null on failure.
    UvHostFile* Acquire(std::string_view path, std::int32_t mode);
    /// Opens the same file in an entry of its own. Null on failure.
    UvHostFile* Reopen(const UvHostFile& file) { return OpenEntry(file.path_, file.mode_); }
    void Release(UvHostFile& file);

private:
    UvHostFile* OpenEntry(std::string_view path, std::int32_t mode);

    UvPool<UvHostFile> entries_;
};
