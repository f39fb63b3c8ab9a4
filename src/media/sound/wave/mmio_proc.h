#pragma once

#include "core/util/allocator.h"
#include "media/file/owned_file.h"
#include "platform/audio/byte_source.h"

/// A file of the file layer as a source of sound bytes. It owns the handle, and its reads wait for the worker.
class UvMmioProc final : public audio::ByteSource, public common::HookAllocated {
public:
    explicit UvMmioProc(UvOwnedFile file) : file_(std::move(file)) {}

    std::uint32_t Size() const override { return UvFile_GetSize(file_.get()); }

    std::uint32_t ReadAt(std::uint32_t offset, std::span<std::uint8_t> out) override {
        if (offset > INT32_MAX) return 0;
        UvFile_Seek(file_.get(), static_cast<std::int32_t>(offset), UvSeekOrigin::Start);
        if (UvFile_Read(file_.get(), out.data(), static_cast<std::uint32_t>(out.size())) <= 0) return 0;
        UvFile_WaitRead(file_.get());
        return UvFile_GetLoadedSize(file_.get());
    }

private:
    UvOwnedFile file_;
};
