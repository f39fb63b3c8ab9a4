#pragma once

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "core/util/phys_pool.h"

/// The growable array of the engine: storage from the pool, capacity a power of two, order always kept.
/// It is a contiguous range, so it converts to `std::span` and suits the standard algorithms.
template <typename T>
class ArrayBase {
public:
    int Size() const { return static_cast<int>(items_.size()); }
    int Capacity() const { return static_cast<int>(items_.capacity()); }
    bool Empty() const { return items_.empty(); }

    T& operator[](int index) { return items_[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }
    T& Back() { return items_.back(); }
    const T& Back() const { return items_.back(); }

    T* begin() { return items_.data(); }
    T* end() { return items_.data() + items_.size(); }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + items_.size(); }

    /// New elements are zero; a negative size is ignored. Storage never shrinks.
    void SetSize(int size) {
        if (size < 0) return;
        Reserve(size);
        items_.resize(static_cast<std::size_t>(size));
    }

    T& PushBack(T value) {
        Reserve(Size() + 1);
        return items_.emplace_back(std::move(value));
    }

    void PopBack() { items_.pop_back(); }

    bool Contains(const T& value) const { return std::find(begin(), end(), value) != end(); }

    /// Removes the last occurrence of the value; false when there is none.
    bool Remove(const T& value) {
        const auto found = std::find(items_.rbegin(), items_.rend(), value);
        if (found == items_.rend()) return false;
        items_.erase(found.base() - 1);
        return true;
    }

    void RemoveAt(int index) { items_.erase(items_.begin() + index); }
    void RemoveIf(auto predicate) { std::erase_if(items_, predicate); }

    /// Empties the array and keeps its storage.
    void Clear() { items_.clear(); }
    /// Empties the array and gives its storage back.
    void FreeAll() { items_ = Storage(); }

private:
    using Storage = std::vector<T, PoolAllocator<T, PoolTag::Array>>;

    void Reserve(int size) {
        if (size > Capacity()) items_.reserve(std::bit_ceil(static_cast<std::size_t>(size)));
    }

    Storage items_;
};
