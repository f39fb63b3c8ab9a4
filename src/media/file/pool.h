#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>

#include "core/util/allocator.h"

/// A fixed array of objects in the hooks' memory, searched in rotation for one that is free.
template <typename T>
class UvPool {
public:
    /// Leaves the pool empty when there is no memory.
    bool Create(std::size_t count) {
        static_assert(std::is_base_of_v<common::HookAllocated, T>);
        Destroy();
        if (count == 0) return true;
        items_ = std::make_unique<T[]>(count);
        count_ = items_ ? count : 0;
        return items_ != nullptr;
    }

    void Destroy() {
        items_.reset();
        count_ = cursor_ = 0;
    }

    std::span<T> Items() const { return {items_.get(), count_}; }
    std::size_t Size() const { return count_; }
    /// Null beyond the end.
    T* At(std::size_t index) const { return index < count_ ? &items_[index] : nullptr; }

    /// The first object that `accepts` takes, from the one after the last found on; null when it takes none.
    /// An object that has just been given back is thus the last to be used again.
    T* FindNext(auto&& accepts) {
        for (std::size_t tried = 0; tried < count_; ++tried) {
            const std::size_t index = (cursor_ + tried) % count_;
            if (!accepts(items_[index])) continue;
            cursor_ = index + 1;
            return &items_[index];
        }
        return nullptr;
    }

    T* FindFree() {
        return FindNext([](const T& item) { return item.IsFree(); });
    }

private:
    std::unique_ptr<T[]> items_;
    std::size_t count_ = 0;
    std::size_t cursor_ = 0;
};
