#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace common {

/// Replaceable memory routines, through which the 2D libraries and the file and sound layers take their objects.
///
/// The hooks are read without a lock. A host replaces them before any user starts, with routines that several
/// threads may call at once.
class Allocator {
public:
    using AllocHook = void* (*)(std::size_t size);
    using AlignedAllocHook = void* (*)(std::size_t alignment, std::size_t size);
    using FreeHook = void (*)(void* block);

    /// Each routine may be null.
    bool SetHooks(AllocHook plain, AlignedAllocHook aligned, FreeHook release) {
        alloc_ = plain;
        allocAligned_ = aligned;
        free_ = release;
        return true;
    }

    /// A block with the default alignment, if there is one; null when no hook gives memory.
    void* Allocate(std::size_t size) const {
        return defaultAlignment_ != 0 ? AllocateAligned(defaultAlignment_, size) : AllocatePlain(size);
    }

    /// Without an aligned hook the plain one serves, and `alignment` is not honoured.
    void* AllocateAligned(std::size_t alignment, std::size_t size) const {
        return allocAligned_ ? allocAligned_(alignment, size) : AllocatePlain(size);
    }

    void Free(void* block) const {
        if (block && free_) free_(block);
    }

    /// 0 means none.
    std::uint32_t SetDefaultAlignment(std::uint32_t alignment) { return defaultAlignment_ = alignment; }
    bool HasFreeHook() const { return free_ != nullptr; }

private:
    void* AllocatePlain(std::size_t size) const { return alloc_ ? alloc_(size) : nullptr; }

    AllocHook alloc_ = std::malloc;
    AlignedAllocHook allocAligned_ = nullptr;
    FreeHook free_ = std::free;
    std::uint32_t defaultAlignment_ = 0;
};

/// What every object taken through the hooks asks for.
inline constexpr std::size_t kHookAlignment = 16;

}  // namespace common

inline constinit common::Allocator gAllocator;

inline void* yatAlloc(std::size_t size, std::size_t alignment) {
    return gAllocator.AllocateAligned(alignment, size);
}

inline void yatFree(void* block) {
    gAllocator.Free(block);
}

namespace common {

/// Base of the classes whose objects and arrays live in the hooks' memory.
///
/// For such a class `new` and `std::make_unique` give null when there is no memory: test the result.
struct HookAllocated {
    static void* operator new(std::size_t size) noexcept { return yatAlloc(size, kHookAlignment); }
    static void* operator new[](std::size_t size) noexcept { return yatAlloc(size, kHookAlignment); }
    static void operator delete(void* block) noexcept { yatFree(block); }
    static void operator delete[](void* block) noexcept { yatFree(block); }
};

struct HookDeleter {
    void operator()(void* block) const { yatFree(block); }
};

/// Owns raw memory from `yatAlloc`.
using HookBlock = std::unique_ptr<void, HookDeleter>;

/// For the containers inside such objects, so that what an object holds lives where the object does.
///
/// A container cannot be handed null, so a block that the hooks refuse throws `std::bad_alloc`; the operation that
/// the container serves catches it and fails.
template <typename T>
struct HookAllocator {
    using value_type = T;

    HookAllocator() = default;
    template <typename U>
    constexpr HookAllocator(const HookAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        void* block = yatAlloc(count * sizeof(T), std::max(kHookAlignment, alignof(T)));
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) noexcept { yatFree(block); }

    template <typename U>
    friend bool operator==(const HookAllocator&, const HookAllocator<U>&) noexcept {
        return true;
    }
};

template <typename T>
using HookVector = std::vector<T, HookAllocator<T>>;
using HookString = std::basic_string<char, std::char_traits<char>, HookAllocator<char>>;
using HookBytes = HookVector<std::uint8_t>;

}  // namespace common
