#pragma once

#include <cstdint>
#include <optional>

#include "netengine/stream/little_endian.h"

namespace orv {

/// A first-fit allocator over memory that it does not own, in units of 16 bytes.
///
/// Every block begins with a header unit {next free block, size in units}. The free blocks form a ring in address
/// order. Blocks are named by their unit number, counted from 1; number 0 is the ring's sentinel.
struct block_pool {
    static constexpr std::size_t kUnitBytes = 16;

    struct header {
        std::uint32_t next = 0;
        std::uint32_t units = 0;
    };

    byte_span memory;  ///< Aligned, and a whole number of units.
    header sentinel;
    std::uint32_t rover = 0;  ///< The search for room starts behind this block.

    std::size_t units() const { return memory.size() / kUnitBytes; }
};

/// Nothing when the memory holds no whole unit.
std::optional<block_pool> pool_create(byte_span memory);

/// Null when no free block is large enough.
std::uint8_t* pool_alloc(block_pool& pool, std::size_t bytes);

void pool_free(block_pool& pool, std::uint8_t* block);

}  // namespace orv
