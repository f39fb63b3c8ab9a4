#include "core/util/scratch_alloc.h"

#include <algorithm>
#include <utility>

#include "core/util/phys_pool.h"

namespace {

constexpr std::size_t kDefaultUsableBytes = 1'048'535;

constexpr std::size_t AlignUp(std::size_t size) {
    return (size + ScratchAlloc::kAlignment - 1) & ~(ScratchAlloc::kAlignment - 1);
}

}  // namespace

/// Stands at the start of its own memory.
struct ScratchAlloc::Block {
    Block* previous;
    std::byte* base;
    std::size_t usable;

    static Block* Place(void* memory, std::size_t size, Block* previous) {
        std::align(alignof(Block), sizeof(Block), memory, size);
        void* base = static_cast<std::byte*>(memory) + sizeof(Block);
        size -= sizeof(Block);
        std::align(kAlignment, 0, base, size);
        return new (memory) Block{previous, static_cast<std::byte*>(base), size};
    }
};

void ScratchAlloc::Init(std::span<std::byte> buffer) {
    Release();
    firstIsExternal_ = !buffer.empty();
    if (firstIsExternal_) {
        head_ = Block::Place(buffer.data(), buffer.size(), nullptr);
    } else {
        Grow(0);
    }
    first_ = head_;
}

void ScratchAlloc::Push() {
    if (++depth_ > 0) top_.at(depth_) = top_[depth_ - 1];
}

void ScratchAlloc::Pop() {
    if (--depth_ < 0) Reset();
}

void* ScratchAlloc::Alloc(std::size_t size) {
    std::size_t& top = top_[depth_];
    const std::size_t newTop = top + AlignUp(size);
    peak_ = std::max(peak_, newTop);
    if (newTop >= head_->usable) return Grow(size);
    return head_->base + std::exchange(top, newTop);
}

void* ScratchAlloc::Grow(std::size_t size) {
    const std::size_t blockSize = std::max(AlignUp(size), kDefaultUsableBytes) + sizeof(Block) + kAlignment;
    head_ = Block::Place(PhysPool::Require(blockSize, PoolTag::Scratch), blockSize, head_);
    // The outer levels go on in the new block too; what they hold in the old one stays until the reset.
    top_.fill(AlignUp(size));
    return head_->base;
}

void ScratchAlloc::Reset() {
    while (head_ != first_) PhysPool::Free(std::exchange(head_, head_->previous));
    top_[0] = 0;
}

void ScratchAlloc::Release() {
    Reset();
    if (!firstIsExternal_) PhysPool::Free(first_);
    Clear();
}

void ScratchAlloc::Clear() {
    first_ = head_ = nullptr;
    top_ = {};
    depth_ = -1;
    firstIsExternal_ = false;
    peak_ = 0;
}
