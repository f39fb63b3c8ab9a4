#pragma once

#include "media/file/file_object.h"

/// A file over the caller's block of memory. Reads finish at once.
class UvMemoryFile final : public UvFileObject {
public:
    void Open(std::uint8_t* block, std::uint32_t size);
    /// The view is a block of its own: all its positions count from its first byte.
    bool OpenView(const UvMemoryFile& source, std::uint32_t offset, std::int32_t limit);

    Kind GetKind() const override { return Kind::Memory; }
    bool IsFree() const override { return data_ == nullptr; }
    void Close() override { Open(nullptr, 0); }

    std::int32_t Read(void* buffer, std::uint32_t size) override;
    void* GetBuffer(std::uint32_t size) override;
    UvFileState GetState() const override { return IsFree() ? UvFileState::Closed : UvFileState::Finished; }
    std::uint32_t GetLoadedSize() const override { return lastLength_; }

private:
    std::uint8_t* data_ = nullptr;
    std::uint32_t lastLength_ = 0;
};
