#pragma once

#include <cstdint>
#include <optional>

#include "core/util/allocator.h"
#include "media/file/uv_file.h"

/// What a `UvFileHandle` points to: a range of a disk file or of a block of memory, and a position in it.
class UvFileObject : public common::HookAllocated {
public:
    enum class Kind { Disk = 0, Memory = 2 };

    virtual ~UvFileObject() = default;

    virtual Kind GetKind() const = 0;
    virtual bool IsFree() const = 0;
    virtual void Close() = 0;

    virtual std::int32_t Read(void* buffer, std::uint32_t size) = 0;
    virtual void* GetBuffer(std::uint32_t /*size*/) { return nullptr; }
    virtual void WaitRead() {}
    virtual UvFileState GetState() const = 0;
    virtual std::uint32_t GetLoadedSize() const = 0;
    /// For a view of a disk file, the size of the whole file; otherwise `GetSize`.
    virtual std::uint32_t GetTotalSize() const { return GetSize(); }

    /// The new position in the underlying file.
    std::uint32_t Seek(std::int64_t offset, UvSeekOrigin origin);
    std::uint32_t Tell() const { return position_ - range_.start; }
    std::uint32_t GetSize() const { return range_.Size(); }

    /// Bytes in a unit of `FileSystem_WIN::ReadUnits`.
    void SetUnitSize(std::uint32_t size) { unitSize_ = size; }
    std::uint32_t GetUnitSize() const { return unitSize_; }
    /// Reads of a higher priority are served first.
    void SetReadPriority(std::uint32_t priority) { readPriority_ = priority; }
    std::uint32_t GetReadPriority() const { return readPriority_; }

protected:
    struct Range {
        std::uint32_t start = 0;
        std::uint32_t end = 0;

        std::uint32_t Size() const { return end - start; }
    };

    /// Starts afresh, at the beginning of `range`.
    void Cover(Range range);
    /// What a view of this file would cover; none when that is nothing.
    std::optional<Range> ViewRange(std::uint32_t offset, std::int32_t limit) const;
    /// Moves on by `size` bytes, or to the end, and gives what was passed.
    Range Advance(std::uint32_t size);

private:
    Range range_;
    std::uint32_t position_ = 0;
    std::uint32_t unitSize_ = 1;
    std::uint32_t readPriority_ = 0;
};
