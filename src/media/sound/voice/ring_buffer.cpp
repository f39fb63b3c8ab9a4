#include "media/sound/voice/ring_buffer.h"

#include <algorithm>
#include <new>

bool UvsoundRingBuffer::Create(std::uint32_t blockCount, std::uint32_t blockSize) {
    if (blockCount == 0 || blockSize == 0 || blockCount > UINT32_MAX / blockSize) return false;
    Destroy();
    const std::lock_guard lock(mutex_);
    data_.reset(new (std::nothrow) std::uint8_t[std::size_t{blockCount} * blockSize]);
    if (!data_) return false;
    blockCount_ = blockCount;
    blockSize_ = blockSize;
    return true;
}

void UvsoundRingBuffer::Destroy() {
    const std::lock_guard lock(mutex_);
    data_.reset();
    blockCount_ = blockSize_ = filled_ = 0;
    write_ = read_ = {};
}

std::span<std::uint8_t> UvsoundRingBuffer::BeginWrite(std::uint64_t wanted) {
    const std::lock_guard lock(mutex_);
    // An empty ring starts over, which gives the longest stretch.
    if (filled_ == 0 && !write_.pending) write_ = read_ = {};
    return Reserve(write_, wanted, blockCount_ - filled_);
}

std::uint32_t UvsoundRingBuffer::EndWrite(std::size_t size) {
    const std::lock_guard lock(mutex_);
    const std::uint32_t blocks = Commit(write_, size);
    filled_ += blocks;
    return blocks * blockSize_;
}

std::span<const std::uint8_t> UvsoundRingBuffer::BeginRead(std::uint64_t wanted) {
    const std::lock_guard lock(mutex_);
    return Reserve(read_, wanted, filled_);
}

std::uint32_t UvsoundRingBuffer::EndRead(std::size_t size) {
    const std::lock_guard lock(mutex_);
    const std::uint32_t blocks = Commit(read_, size);
    filled_ -= blocks;
    return blocks * blockSize_;
}

std::uint32_t UvsoundRingBuffer::GetFilledBytes() const {
    const std::lock_guard lock(mutex_);
    return filled_ * blockSize_;
}

std::span<std::uint8_t> UvsoundRingBuffer::Reserve(Cursor& cursor, std::uint64_t wanted,
                                                   std::uint32_t availableBlocks) {
    if (cursor.pending || availableBlocks == 0) return {};
    const std::uint32_t contiguous = std::min(availableBlocks, blockCount_ - cursor.index);
    cursor.reserved = static_cast<std::uint32_t>(std::min<std::uint64_t>(wanted / blockSize_, contiguous));
    cursor.pending = true;
    return {data_.get() + cursor.index * blockSize_, cursor.reserved * blockSize_};
}

std::uint32_t UvsoundRingBuffer::Commit(Cursor& cursor, std::size_t size) {
    if (!cursor.pending) return 0;
    if (size == 0) {
        cursor.reserved = 0;
        cursor.pending = false;
        return 0;
    }
    if (size / blockSize_ > cursor.reserved) return 0;
    const auto blocks = static_cast<std::uint32_t>(size / blockSize_);
    cursor.index = (cursor.index + blocks) % blockCount_;
    cursor.reserved -= blocks;
    cursor.pending = cursor.reserved != 0;
    return blocks;
}
