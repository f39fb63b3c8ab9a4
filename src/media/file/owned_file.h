#pragma once

#include <memory>

#include "media/file/uv_file.h"

struct UvFileCloser {
    void operator()(UvFileHandle file) const { UvFile_Close(file); }
};

/// A handle that closes itself.
using UvOwnedFile = std::unique_ptr<UvFileObject, UvFileCloser>;

/// A view of all of `file`, standing where `file` stands; null on failure.
inline UvOwnedFile UvFile_Duplicate(UvFileHandle file) {
    UvOwnedFile view(UvFile_OpenView(file, 0, kUvFileToEnd));
    UvFile_Seek(view.get(), static_cast<std::int32_t>(UvFile_Tell(file)), UvSeekOrigin::Start);
    return view;
}

inline UvOwnedFile UvFile_OpenBlock(const void* block, std::uint32_t size) {
    return UvOwnedFile(UvFile_Open(UvFileDevice::Memory, block, static_cast<std::int32_t>(size)));
}
