#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>

/// A stack of temporary memory for collision and constraint solving, one for each physics world.
///
/// Memory is taken inside a level (`Push` .. `Pop`, or a `Scope`) and is gone with it. The first block is kept for
/// good, so a step normally costs no heap allocation; further blocks are freed when the outermost level ends.
class ScratchAlloc {
public:
    static constexpr std::size_t kAlignment = 32;
    static constexpr int kMaxLevels = 8;

    class Scope {
    public:
        explicit Scope(ScratchAlloc& scratch) : scratch_(scratch) { scratch_.Push(); }
        ~Scope() { scratch_.Pop(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ScratchAlloc& scratch_;
    };

    ScratchAlloc() = default;
    ~ScratchAlloc() { Release(); }
    ScratchAlloc(const ScratchAlloc&) = delete;
    ScratchAlloc& operator=(const ScratchAlloc&) = delete;

    /// Prepares the first block: the caller's buffer (of at least 64 bytes), or about 1 MiB from the pool.
    void Init(std::span<std::byte> buffer = {});

    void Push();
    void Pop();

    /// Aligned memory that holds whatever was there before.
    void* Alloc(std::size_t size);

    /// `count` zeroed values.
    template <typename T>
    requires std::is_trivially_destructible_v<T> std::span<T> AllocArray(std::size_t count) {
        T* values = static_cast<T*>(Alloc(count * sizeof(T)));
        std::uninitialized_value_construct_n(values, count);
        return {values, count};
    }

    /// Frees every block but the first and rewinds that.
    void Reset();
    /// Frees every block; `Init` may follow.
    void Release();

    /// -1 while no level is open.
    int Depth() const { return depth_; }
    /// The most bytes that were ever asked of one block.
    std::size_t Peak() const { return peak_; }

private:
    struct Block;

    void Clear();
    void* Grow(std::size_t size);

    Block* first_ = nullptr;
    Block* head_ = nullptr;
    std::array<std::size_t, kMaxLevels> top_{};  ///< For each level, the bytes of the head block in use.
    int depth_ = -1;
    bool firstIsExternal_ = false;
    std::size_t peak_ = 0;
};

/// The allocator of the world that this thread is stepping or querying.
inline thread_local ScratchAlloc* gCurrentScratch = nullptr;
