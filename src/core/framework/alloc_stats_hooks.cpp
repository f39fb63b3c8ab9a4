#include "core/framework/alloc_stats_hooks.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

using Row = AllocStatsHooks::Row;

struct alignas(std::max_align_t) BlockHeader {
    std::size_t size;
    PoolTag tag;
};

std::array<Row, 256> gRows;
Row gTotals;

Row& RowFor(PoolTag tag) {
    return gRows.at(static_cast<std::size_t>(tag));
}

void* CountedAlloc(std::size_t size, PoolTag tag) {
    void* memory = std::malloc(sizeof(BlockHeader) + size);
    if (!memory) return nullptr;
    for (Row* row : {&RowFor(tag), &gTotals}) {
        row->peakBytes = std::max(row->peakBytes, row->bytes += size);
        row->peakBlocks = std::max(row->peakBlocks, ++row->blocks);
    }
    return new (memory) BlockHeader{size, tag} + 1;
}

void CountedFree(void* block) {
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    for (Row* row : {&RowFor(header->tag), &gTotals}) {
        row->bytes -= header->size;
        --row->blocks;
    }
    std::free(header);
}

}  // namespace

AllocStatsHooks::AllocStatsHooks() {
    PhysPool::SetAllocHook(CountedAlloc);
    PhysPool::SetFreeHook(CountedFree);
}

AllocStatsHooks::~AllocStatsHooks() {
    PhysPool::SetAllocHook(nullptr);
    PhysPool::SetFreeHook(nullptr);
}

const Row& AllocStatsHooks::RowOf(PoolTag tag) {
    return RowFor(tag);
}

const Row& AllocStatsHooks::Totals() {
    return gTotals;
}
