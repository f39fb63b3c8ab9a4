#pragma once

#include <cstdint>

/// The file layer: disk files, read in the background, and blocks of memory behind one kind of handle.
///
/// Any thread may call these functions. Each gives its failure value (0, false or null) for a null handle and while
/// the layer is not initialised.

class UvFileObject;

/// An open file, valid until `UvFile_Close`; null means failure.
using UvFileHandle = UvFileObject*;

/// Where a file lies. Devices 0 and 2 to 6 are disks whose names go through the device table; 1, 8 and 9 are refused.
enum class UvFileDevice : std::int32_t { Host = -1, Memory = 7 };

/// Bits of the mode of a disk file. Without one of the last three the file must exist.
enum UvFileMode : std::int32_t {
    kUvFileRead = 0x1,
    kUvFileWrite = 0x2,
    kUvFileCreateNew = 0x200,  ///< With `kUvFileOpenOrCreate`: create or replace.
    kUvFileDeleteFirst = 0x400,
    kUvFileOpenOrCreate = 0x800,
};

enum class UvSeekOrigin : std::int32_t { Start = 0, Current = 1, End = 2 };

/// A memory file is `Finished` as long as it is open.
enum class UvFileState : std::int32_t { Closed = 0, Idle = 1, Reading = 2, Finished = 3 };

/// The limit of a view that runs to the end of its file.
inline constexpr std::int32_t kUvFileToEnd = -1;

struct UvFileSettings {
    std::int32_t poolSize = 0;  ///< Files of each kind that can be open at once; 16 unless positive.
};

/// False when the layer is already initialised.
bool UvFile_Init(const UvFileSettings* settings = nullptr);
bool UvFile_Term();
/// Wakes the read worker.
void UvFile_Update();

/// Opens a stored path with a `UvFileMode`, or for `UvFileDevice::Memory` the caller's block of `modeOrSize` bytes.
UvFileHandle UvFile_Open(UvFileDevice device, const void* pathOrBlock, std::int32_t modeOrSize);
/// A second, independent handle over at most `limit` bytes of `file`, from `offset` on.
UvFileHandle UvFile_OpenView(UvFileHandle file, std::uint32_t offset, std::int32_t limit);
/// Drops an outstanding read: its buffer is not touched afterwards.
bool UvFile_Close(UvFileHandle file);

/// Memory file: the bytes copied. Disk file: the bytes queued, or -1 while the previous read is outstanding.
std::int32_t UvFile_Read(UvFileHandle file, void* buffer, std::uint32_t size);
/// Blocks until the queued read has finished.
bool UvFile_WaitRead(UvFileHandle file);
/// Steps over at most `size` bytes of a memory file and gives their address; null for a disk file.
void* UvFile_GetBuffer(UvFileHandle file, std::uint32_t size);
/// Always false: no kind of file lends memory that must be given back.
bool UvFile_ReleaseBuffer(UvFileHandle file);

/// The new position, clamped to the file or view. A view of a disk file counts it from the start of the whole file.
std::uint32_t UvFile_Seek(UvFileHandle file, std::int32_t offset, UvSeekOrigin origin);
/// The position from the start of the file or view.
std::uint32_t UvFile_Tell(UvFileHandle file);
std::uint32_t UvFile_GetSize(UvFileHandle file);
UvFileState UvFile_GetState(UvFileHandle file);
/// Bytes that the latest `UvFile_Read` or `UvFile_GetBuffer` has delivered so far; 0 after a failed read.
std::uint32_t UvFile_GetLoadedSize(UvFileHandle file);
bool UvFile_IsInMemory(UvFileHandle file);

/// Writes one line of at most 510 bytes to the debug output.
[[gnu::format(printf, 1, 2)]] void UvDebugPrintf(const char* format, ...);
