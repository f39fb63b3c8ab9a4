#include "core/util/phys_pool.h"

#include <cstdlib>

namespace {

PhysPool::AllocHook gAllocHook = nullptr;
PhysPool::FreeHook gFreeHook = nullptr;

}  // namespace

void* PhysPool::Alloc(std::size_t size, PoolTag tag) {
    return gAllocHook ? gAllocHook(size, tag) : std::malloc(size);
}

void* PhysPool::Require(std::size_t size, PoolTag tag) {
    void* block = Alloc(size, tag);
    if (!block) throw std::bad_alloc();
    return block;
}

void PhysPool::Free(void* block) {
    if (!block) return;
    gFreeHook ? gFreeHook(block) : std::free(block);
}

void PhysPool::SetAllocHook(AllocHook hook) {
    gAllocHook = hook;
}

void PhysPool::SetFreeHook(FreeHook hook) {
    gFreeHook = hook;
}
