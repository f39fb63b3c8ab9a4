#include "netengine/socket/block_pool.h"

namespace orv {
namespace {

using header = block_pool::header;
constexpr std::size_t kUnitBytes = block_pool::kUnitBytes;
constexpr std::uint32_t kSentinel = 0;

header load(const block_pool& pool, std::uint32_t block) {
    return block == kSentinel ? pool.sentinel : peek<header>(pool.memory, (block - 1) * kUnitBytes);
}

void store(block_pool& pool, std::uint32_t block, header value) {
    if (block == kSentinel) {
        pool.sentinel = value;
    } else {
        poke(pool.memory, (block - 1) * kUnitBytes, value);
    }
}

}  // namespace

std::optional<block_pool> pool_create(byte_span memory) {
    const auto address = reinterpret_cast<std::uintptr_t>(memory.data());
    const std::size_t padding = round_up(address, kUnitBytes) - address;
    if (memory.size() < padding + kUnitBytes) return std::nullopt;

    const auto units = static_cast<std::uint32_t>((memory.size() - padding) / kUnitBytes);
    block_pool pool{.memory = memory.subspan(padding, units * kUnitBytes), .sentinel = {.next = 1}};
    store(pool, 1, {.next = kSentinel, .units = units});
    return pool;
}

std::uint8_t* pool_alloc(block_pool& pool, std::size_t bytes) {
    if (bytes > pool.memory.size()) return nullptr;
    const auto wanted = static_cast<std::uint32_t>(round_up(bytes, kUnitBytes) / kUnitBytes + 1);

    std::uint32_t before = pool.rover;
    std::uint32_t block = load(pool, before).next;
    while (load(pool, block).units < wanted) {
        if (block == pool.rover) return nullptr;
        before = block;
        block = load(pool, block).next;
    }

    const header found = load(pool, block);
    if (found.units == wanted) {
        store(pool, before, {.next = found.next, .units = load(pool, before).units});
    } else {
        store(pool, block, {.next = found.next, .units = found.units - wanted});
        block += found.units - wanted;
        store(pool, block, {.units = wanted});
    }
    pool.rover = before;
    return pool.memory.data() + block * kUnitBytes;
}

void pool_free(block_pool& pool, std::uint8_t* bytes) {
    if (bytes == nullptr) return;
    const auto block = static_cast<std::uint32_t>((bytes - pool.memory.data()) / kUnitBytes);

    std::uint32_t below = pool.rover < block ? pool.rover : kSentinel;
    header lower = load(pool, below);
    while (lower.next != kSentinel && lower.next < block) {
        below = lower.next;
        lower = load(pool, below);
    }

    header freed{.next = lower.next, .units = load(pool, block).units};
    if (block + freed.units == freed.next) {
        const header upper = load(pool, freed.next);
        freed = {.next = upper.next, .units = freed.units + upper.units};
    }
    if (below + lower.units == block) {
        store(pool, below, {.next = freed.next, .units = lower.units + freed.units});
    } else {
        store(pool, block, freed);
        store(pool, below, {.next = block, .units = lower.units});
    }
    pool.rover = below;
}

}  // namespace orv
