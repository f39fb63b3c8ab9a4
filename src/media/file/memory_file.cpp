#include "media/file/memory_file.h"

#include <cstring>

void UvMemoryFile::Open(std::uint8_t* block, std::uint32_t size) {
    data_ = block;
    lastLength_ = 0;
    Cover({0, size});
}

bool UvMemoryFile::OpenView(const UvMemoryFile& source, std::uint32_t offset, std::int32_t limit) {
    const auto range = source.ViewRange(offset, limit);
    if (range) Open(source.data_ + range->start, range->Size());
    return range.has_value();
}

std::int32_t UvMemoryFile::Read(void* buffer, std::uint32_t size) {
    if (const void* bytes = GetBuffer(size)) std::memcpy(buffer, bytes, lastLength_);
    return static_cast<std::int32_t>(lastLength_);
}

void* UvMemoryFile::GetBuffer(std::uint32_t size) {
    const Range range = Advance(size);
    lastLength_ = range.Size();
    return lastLength_ > 0 ? data_ + range.start : nullptr;
}
