#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

/// A ring of equal blocks that is filled and emptied in place: reserve a stretch, use it, commit it.
///
/// A stretch is whole blocks and never runs over the end of the ring. One producer and one consumer may work on
/// different threads. All sizes are in bytes.
class UvsoundRingBuffer {
public:
    /// False when either number is 0 or there is no memory.
    bool Create(std::uint32_t blockCount, std::uint32_t blockSize);
    void Destroy();

    /// Reserves up to `wanted` free bytes. Null when the ring is full or a write is reserved already. Less than a
    /// block reserves a stretch of none, which points into the ring and stays reserved until it is ended.
    std::span<std::uint8_t> BeginWrite(std::uint64_t wanted);
    /// Commits the whole blocks of `size` and gives their size; the rest of the stretch stays reserved.
    /// A size of 0 cancels the reservation, one beyond it is refused.
    std::uint32_t EndWrite(std::size_t size);
    /// The mirror of the two above.
    std::span<const std::uint8_t> BeginRead(std::uint64_t wanted);
    std::uint32_t EndRead(std::size_t size);

    std::uint32_t GetBlockSize() const { return blockSize_; }
    std::uint32_t GetBlockCount() const { return blockCount_; }
    std::uint32_t GetCapacity() const { return blockCount_ * blockSize_; }
    std::uint32_t GetFilledBytes() const;

private:
    /// The producer's or the consumer's place, in blocks.
    struct Cursor {
        std::uint32_t index = 0;
        std::uint32_t reserved = 0;
        bool pending = false;  ///< Also for a stretch of no blocks.
    };

    std::span<std::uint8_t> Reserve(Cursor& cursor, std::uint64_t wanted, std::uint32_t availableBlocks);
    /// The blocks committed.
    std::uint32_t Commit(Cursor& cursor, std::size_t size);

    mutable std::mutex mutex_;
    std::unique_ptr<std::uint8_t[]> data_;  ///< From the plain heap, not the hooks.
    std::uint32_t blockSize_ = 0;
    std::uint32_t blockCount_ = 0;
    std::uint32_t filled_ = 0;
    Cursor write_;
    Cursor read_;
};
