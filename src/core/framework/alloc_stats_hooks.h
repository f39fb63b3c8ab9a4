#pragma once

#include <cstddef>

#include "core/util/phys_pool.h"

/// While it exists, counts what `PhysPool` hands out. Every block taken meanwhile must be freed before it goes.
class AllocStatsHooks {
public:
    struct Row {
        std::size_t bytes = 0;
        std::size_t blocks = 0;
        std::size_t peakBytes = 0;
        std::size_t peakBlocks = 0;
    };

    AllocStatsHooks();
    ~AllocStatsHooks();
    AllocStatsHooks(const AllocStatsHooks&) = delete;
    AllocStatsHooks& operator=(const AllocStatsHooks&) = delete;

    static const Row& RowOf(PoolTag tag);
    static const Row& Totals();
};
