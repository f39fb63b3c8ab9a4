#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "core/util/scratch_alloc.h"

/// A growing array in scratch memory. It lasts, and must grow, within the scratch level in which it was made.
template <class T>
class ScratchArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    ScratchArray(ScratchAlloc& scratch, int capacity) : scratch_(scratch) { Reserve(capacity); }
    ScratchArray(const ScratchArray&) = delete;
    ScratchArray(ScratchArray&&) = default;

    void PushBack(const T& item) {
        if (size_ == capacity_) Reserve(2 * capacity_ + 1);
        std::construct_at(items_ + size_++, item);
    }
    /// Keeps the first `size` items.
    void Truncate(int size) { size_ = size; }

    int Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    T& operator[](int index) const { return items_[index]; }
    T* begin() const { return items_; }
    T* end() const { return items_ + size_; }

private:
    void Reserve(int capacity) {
        T* grown = static_cast<T*>(scratch_.Alloc(static_cast<std::size_t>(capacity) * sizeof(T)));
        std::uninitialized_copy_n(items_, size_, grown);
        items_ = grown;
        capacity_ = capacity;
    }

    ScratchAlloc& scratch_;
    T* items_ = nullptr;
    int size_ = 0;
    int capacity_ = 0;
};
