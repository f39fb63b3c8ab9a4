#include "media/file/file_system.h"

#include <algorithm>
#include <array>

#include "platform/text/encoding.h"

namespace {

constexpr std::size_t kDefaultPoolSize = 16;
constexpr std::size_t kMaxPathBytes = 255;

/// How a name on a numbered device becomes a path.
struct DeviceRow {
    bool upperCase = false;
    std::string_view prefix;
    std::string_view suffix;
};

/// All devices lie in the working directory and take names as they are.
constexpr std::array<DeviceRow, 8> kDeviceTable{};

bool IsNumberedDisk(UvFileDevice device) {
    const auto number = static_cast<std::int32_t>(device);
    return number == 0 || (number >= 2 && number <= 6);
}

/// Leaves two-byte characters alone: their second byte may look like a letter or a backslash.
std::string ChangeSingleBytes(std::string text, auto change) {
    for (std::size_t at = 0; at < text.size(); at += platform::Cp932CharSize(text, at)) text[at] = change(text[at]);
    return text;
}

char ToUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

UvFileHandle OpenDisk(UvDiskFile& file, const std::string& path, std::int32_t mode, std::uint32_t unitSize) {
    file.SetUnitSize(unitSize);
    return path.size() <= kMaxPathBytes && file.Open(path, mode) ? &file : nullptr;
}

template <typename File>
UvFileHandle OpenViewIn(UvPool<File>& pool, const UvFileObject& source, std::uint32_t offset, std::int32_t limit,
                        std::uint32_t unitSize) {
    File* view = pool.FindFree();
    if (!view) {
        UvDebugPrintf("UVF:ERROR:ファイルハンドルが足りません。");
        return nullptr;
    }
    view->SetUnitSize(unitSize);
    return view->OpenView(static_cast<const File&>(source), offset, limit) ? view : nullptr;
}

}  // namespace

template <typename Operation>
auto FileSystem_WIN::Locked(UvFileHandle file, Operation operation) -> decltype(operation()) {
    if (!file) return {};
    const auto guard = lock_.Wait();
    if (!guard) return {};
    return operation();
}

bool FileSystem_WIN::Init(const UvFileSettings* settings) {
    Term();
    const auto guard = lock_.Create();
    const std::size_t count = settings && settings->poolSize > 0 ? settings->poolSize : kDefaultPoolSize;
    if (!diskFiles_.Create(count) || !memoryFiles_.Create(count) || !hostFiles_.Create(count)) return false;
    for (UvDiskFile& file : diskFiles_.Items()) file.Init(hostFiles_, readHost_);
    return readHost_.Create(count);
}

bool FileSystem_WIN::Term() {
    const auto guard = lock_.Wait();
    if (!guard) return true;
    for (UvDiskFile& file : diskFiles_.Items()) file.Close();
    readHost_.Destroy();
    diskFiles_.Destroy();
    memoryFiles_.Destroy();
    hostFiles_.Destroy();
    lock_.Destroy();
    return true;
}

void FileSystem_WIN::Update() {
    if (const auto guard = lock_.Wait()) readHost_.Resume();
}

UvFileHandle FileSystem_WIN::Open(UvFileDevice device, const void* pathOrBlock, std::int32_t modeOrSize) {
    const auto guard = lock_.Wait();
    if (!guard) return nullptr;

    const char* name = device == UvFileDevice::Memory ? "" : static_cast<const char*>(pathOrBlock);
    UvDiskFile* disk = diskFiles_.FindFree();
    if (!disk) {
        UvDebugPrintf("UVF:error:FileOpen MAX: %s, %zu", platform::Cp932ToUtf8(name).c_str(), diskFiles_.Size());
        return nullptr;
    }
    if (device == UvFileDevice::Memory) return OpenMemory(pathOrBlock, static_cast<std::uint32_t>(modeOrSize));
    if (device == UvFileDevice::Host) return OpenDisk(*disk, name, modeOrSize, 1);
    if (IsNumberedDisk(device)) return OpenDisk(*disk, ComposePath(device, name), modeOrSize, kSectorSize);
    UvDebugPrintf("UVF:Error:FileSystem_WIN::Open:未対応です。");
    return nullptr;
}

UvFileHandle FileSystem_WIN::OpenMemory(const void* block, std::uint32_t size) {
    UvMemoryFile* file = memoryFiles_.FindFree();
    // The layer never writes to the block; `GetBuffer` only hands it back to its owner.
    if (file) file->Open(static_cast<std::uint8_t*>(const_cast<void*>(block)), size);
    return file;
}

UvFileHandle FileSystem_WIN::OpenView(UvFileHandle file, std::uint32_t offset, std::int32_t limit) {
    return Locked(file, [&] {
        return file->GetKind() == UvFileObject::Kind::Memory
                   ? OpenViewIn(memoryFiles_, *file, offset, limit, 1)
                   : OpenViewIn(diskFiles_, *file, offset, limit, kSectorSize);
    });
}

bool FileSystem_WIN::Close(UvFileHandle file) {
    return Locked(file, [&] {
        file->Close();
        return true;
    });
}

std::int32_t FileSystem_WIN::Read(UvFileHandle file, void* buffer, std::uint32_t size) {
    return Locked(file, [&] { return file->Read(buffer, size); });
}

std::int32_t FileSystem_WIN::ReadUnits(UvFileHandle file, void* buffer, std::uint32_t count) {
    return Locked(file, [&] {
        const std::uint32_t unit = file->GetUnitSize();
        const std::int32_t bytes = file->Read(buffer, std::min(count, UINT32_MAX / unit) * unit);
        return bytes < 0 ? bytes : bytes / static_cast<std::int32_t>(unit);
    });
}

void* FileSystem_WIN::GetBuffer(UvFileHandle file, std::uint32_t size) {
    return Locked(file, [&] { return file->GetBuffer(size); });
}

bool FileSystem_WIN::WaitRead(UvFileHandle file) {
    return Locked(file, [&] {
        file->WaitRead();
        return true;
    });
}

std::uint32_t FileSystem_WIN::Seek(UvFileHandle file, std::int64_t offset, UvSeekOrigin origin) {
    return Locked(file, [&] { return file->Seek(offset, origin); });
}

std::uint32_t FileSystem_WIN::SeekSector(UvFileHandle file, std::int32_t sector, UvSeekOrigin origin) {
    return Seek(file, std::int64_t{sector} * kSectorSize, origin);
}

std::uint32_t FileSystem_WIN::Tell(UvFileHandle file) {
    return Locked(file, [&] { return file->Tell(); });
}

std::uint32_t FileSystem_WIN::GetSize(UvFileHandle file) {
    return Locked(file, [&] { return file->GetSize(); });
}

UvFileState FileSystem_WIN::GetState(UvFileHandle file) {
    return Locked(file, [&] { return file->GetState(); });
}

bool FileSystem_WIN::IsInMemory(UvFileHandle file) {
    return Locked(file, [&] { return file->GetKind() == UvFileObject::Kind::Memory; });
}

bool FileSystem_WIN::SetReadPriority(UvFileHandle file, std::uint32_t priority) {
    return Locked(file, [&] {
        file->SetReadPriority(priority);
        return true;
    });
}

std::uint32_t FileSystem_WIN::GetReadPriority(UvFileHandle file) {
    return Locked(file, [&] { return file->GetReadPriority(); });
}

std::string FileSystem_WIN::ComposePath(UvFileDevice device, std::string_view name) {
    const DeviceRow& row = kDeviceTable.at(static_cast<std::size_t>(device));
    std::string path(row.prefix);
    path += row.upperCase ? ChangeSingleBytes(std::string(name), ToUpper) : std::string(name);
    path += row.suffix;
    return ChangeSingleBytes(std::move(path), [](char c) { return c == '\\' ? '/' : c; });
}
