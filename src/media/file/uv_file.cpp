#include "media/file/uv_file.h"

#include <cstdarg>
#include <utility>

#include "core/util/format.h"
#include "media/file/file_system.h"
#include "platform/os/debug_output.h"

namespace {

constexpr std::size_t kMaxMessageBytes = 510;
constexpr UvFileDevice kLastDevice{9};

/// Not a smart pointer: the worker must not be torn down at exit, among statics that die in any order.
FileSystem_WIN* gFileSystem = nullptr;

void UvFile_DestroySystem() {
    delete std::exchange(gFileSystem, nullptr);
}

void UvFile_CreateSystem() {
    UvFile_DestroySystem();
    gFileSystem = new FileSystem_WIN;
}

}  // namespace

bool UvFile_Init(const UvFileSettings* settings) {
    UvDebugPrintf("UvFile for Windows ver.1.04.01");
    if (gFileSystem) return false;
    UvFile_CreateSystem();
    if (gFileSystem && gFileSystem->Init(settings)) return true;
    UvFile_DestroySystem();
    return false;
}

bool UvFile_Term() {
    const bool ended = gFileSystem && gFileSystem->Term();
    UvFile_DestroySystem();
    return ended;
}

void UvFile_Update() {
    if (gFileSystem) gFileSystem->Update();
}

UvFileHandle UvFile_Open(UvFileDevice device, const void* pathOrBlock, std::int32_t modeOrSize) {
    if (!gFileSystem || device < UvFileDevice::Host || device > kLastDevice) return nullptr;
    return pathOrBlock && modeOrSize > 0 ? gFileSystem->Open(device, pathOrBlock, modeOrSize) : nullptr;
}

UvFileHandle UvFile_OpenView(UvFileHandle file, std::uint32_t offset, std::int32_t limit) {
    return gFileSystem ? gFileSystem->OpenView(file, offset, limit) : nullptr;
}

bool UvFile_Close(UvFileHandle file) {
    return gFileSystem && gFileSystem->Close(file);
}

std::int32_t UvFile_Read(UvFileHandle file, void* buffer, std::uint32_t size) {
    return gFileSystem && buffer && size != 0 ? gFileSystem->Read(file, buffer, size) : 0;
}

bool UvFile_WaitRead(UvFileHandle file) {
    return gFileSystem && gFileSystem->WaitRead(file);
}

void* UvFile_GetBuffer(UvFileHandle file, std::uint32_t size) {
    return gFileSystem && size != 0 ? gFileSystem->GetBuffer(file, size) : nullptr;
}

bool UvFile_ReleaseBuffer(UvFileHandle /*file*/) {
    return false;
}

std::uint32_t UvFile_Seek(UvFileHandle file, std::int32_t offset, UvSeekOrigin origin) {
    return gFileSystem ? gFileSystem->Seek(file, offset, origin) : 0;
}

std::uint32_t UvFile_Tell(UvFileHandle file) {
    return gFileSystem ? gFileSystem->Tell(file) : 0;
}

std::uint32_t UvFile_GetSize(UvFileHandle file) {
    return gFileSystem ? gFileSystem->GetSize(file) : 0;
}

UvFileState UvFile_GetState(UvFileHandle file) {
    return gFileSystem ? gFileSystem->GetState(file) : UvFileState::Closed;
}

std::uint32_t UvFile_GetLoadedSize(UvFileHandle file) {
    return gFileSystem ? gFileSystem->GetLoadedSize(file) : 0;
}

bool UvFile_IsInMemory(UvFileHandle file) {
    return gFileSystem && gFileSystem->IsInMemory(file);
}

void UvDebugPrintf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatV(format, arguments);
    va_end(arguments);
    platform::DebugOutput(text.substr(0, kMaxMessageBytes) + '\n');
}
