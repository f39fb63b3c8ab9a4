#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

/// What a block of the pool is for. Allocation statistics are kept by these numbers.
enum class PoolTag : std::int32_t {
    General = 0,
    Surface = 1,
    Array = 2,
    Scratch = 3,
    Body = 4,
    Geom = 5,
    Joint = 6,
    Controller = 7,
    Object = 8,
    HashRecord = 9,
    HashCell = 10,
    Island = 11,
    Group = 12,
    ContactPair = 13,
    World = 14,
};

/// The one door to the heap for the physics engine and the scene builder. It owns no memory: requests go to the
/// hooks, or else to the C library. A block must be freed under the hooks that allocated it.
class PhysPool {
public:
    using AllocHook = void* (*)(std::size_t size, PoolTag tag);
    using FreeHook = void (*)(void* block);

    /// Null when there is no memory.
    static void* Alloc(std::size_t size, PoolTag tag);
    /// `Alloc` for callers that cannot go on without the block: throws `std::bad_alloc`.
    static void* Require(std::size_t size, PoolTag tag);
    static void Free(void* block);

    static void SetAllocHook(AllocHook hook);
    static void SetFreeHook(FreeHook hook);
};

/// A base that makes `new` and `delete` (and so `std::make_unique`) of a class go through the pool.
template <PoolTag Tag>
struct PoolObject {
    static void* operator new(std::size_t size) { return PhysPool::Require(size, Tag); }
    static void operator delete(void* block) { PhysPool::Free(block); }
};

/// Makes a standard container take its storage from the pool.
template <typename T, PoolTag Tag>
struct PoolAllocator {
    using value_type = T;
    template <typename U>
    struct rebind {
        using other = PoolAllocator<U, Tag>;
    };

    PoolAllocator() = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U, Tag>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(PhysPool::Require(count * sizeof(T), Tag)); }
    void deallocate(T* block, std::size_t) { PhysPool::Free(block); }
    friend bool operator==(const PoolAllocator&, const PoolAllocator&) = default;
};
