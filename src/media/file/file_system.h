#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "media/file/disk_file.h"
#include "media/file/memory_file.h"
#include "media/file/sema.h"

/// The object behind the `UvFile_` functions, which describe its operations: two pools of files, the open host files
/// and the read worker.
///
/// One lock serialises the operations, also for the whole of a `WaitRead`; it is taken before the read worker's.
class FileSystem_WIN final : public common::HookAllocated {
public:
    static constexpr std::uint32_t kSectorSize = 2048;

    ~FileSystem_WIN() { Term(); }

    bool Init(const UvFileSettings* settings);
    bool Term();
    void Update();

    UvFileHandle Open(UvFileDevice device, const void* pathOrBlock, std::int32_t modeOrSize);
    UvFileHandle OpenView(UvFileHandle file, std::uint32_t offset, std::int32_t limit);
    bool Close(UvFileHandle file);

    std::int32_t Read(UvFileHandle file, void* buffer, std::uint32_t size);
    /// `Read`, counted in the file's units: sectors on a numbered device and in a view of a disk file, else bytes.
    std::int32_t ReadUnits(UvFileHandle file, void* buffer, std::uint32_t count);
    void* GetBuffer(UvFileHandle file, std::uint32_t size);
    bool WaitRead(UvFileHandle file);

    std::uint32_t Seek(UvFileHandle file, std::int64_t offset, UvSeekOrigin origin);
    std::uint32_t SeekSector(UvFileHandle file, std::int32_t sector, UvSeekOrigin origin);
    std::uint32_t Tell(UvFileHandle file);
    std::uint32_t TellSector(UvFileHandle file) { return Tell(file) / kSectorSize; }
    std::uint32_t GetSize(UvFileHandle file);
    bool HasSectors(UvFileHandle file) { return GetSize(file) != 0; }

    UvFileState GetState(UvFileHandle file);
    /// Takes no lock, so it answers while another thread waits for a read.
    std::uint32_t GetLoadedSize(UvFileHandle file) const { return file ? file->GetLoadedSize() : 0; }
    bool IsInMemory(UvFileHandle file);
    bool SetReadPriority(UvFileHandle file, std::uint32_t priority);
    std::uint32_t GetReadPriority(UvFileHandle file);

    /// The path of `name` on one of the devices 0 to 7, with '/' between its names.
    static std::string ComposePath(UvFileDevice device, std::string_view name);

private:
    /// Runs `operation` under the lock; gives the zero of its result without a file or the lock.
    template <typename Operation>
    auto Locked(UvFileHandle file, Operation operation) -> decltype(operation());

    UvFileHandle OpenMemory(const void* block, std::uint32_t size);

    ASema lock_;
    UvHostFileTable hostFiles_;
    UvReadHost readHost_;
    UvPool<UvDiskFile> diskFiles_;
    UvPool<UvMemoryFile> memoryFiles_;
};
