#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <map>
#include <set>

#include "core/util/allocator.h"

/// Keeps account of the blocks that the hooks hand out while it is installed, and refuses them once `budget` is spent.
class CountingHooks {
public:
    explicit CountingHooks(int budget = std::numeric_limits<int>::max()) {
        budget_ = budget;
        live_.clear();
        sizes_.clear();
        gAllocator.SetHooks(nullptr, Allocate, Release);
    }
    ~CountingHooks() { gAllocator.SetHooks(std::malloc, nullptr, std::free); }

    /// Whether the `size` bytes from `first` lie in one block that is still out.
    static bool Holds(const void* first, std::size_t size) {
        const auto address = reinterpret_cast<std::uintptr_t>(first);
        const auto block = live_.upper_bound(address);
        return block != live_.begin() && address + size <= std::prev(block)->first + std::prev(block)->second;
    }
    static std::size_t LiveCount() { return live_.size(); }
    /// Of every block handed out.
    static const std::multiset<std::size_t>& Sizes() { return sizes_; }

private:
    static void* Allocate(std::size_t alignment, std::size_t size) {
        EXPECT_GE(alignment, common::kHookAlignment);
        if (budget_-- <= 0) return nullptr;
        void* block = std::malloc(size);
        live_[reinterpret_cast<std::uintptr_t>(block)] = size;
        sizes_.insert(size);
        return block;
    }
    // Blocks from before it was installed come here too.
    static void Release(void* block) {
        live_.erase(reinterpret_cast<std::uintptr_t>(block));
        std::free(block);
    }

    static inline int budget_ = 0;
    static inline std::map<std::uintptr_t, std::size_t> live_;
    static inline std::multiset<std::size_t> sizes_;
};
