#include "netengine/os/thread.h"

#include <pthread.h>

#include <chrono>
#include <memory>
#include <thread>

namespace orv {
namespace {

struct start_block {
    thread_procedure procedure;
    void* argument;
};

void* thread_entry(void* block) {
    const start_block start = *std::unique_ptr<start_block>(static_cast<start_block*>(block));
    return reinterpret_cast<void*>(std::uintptr_t{start.procedure(start.argument)});
}

}  // namespace

int thread_create(thread_procedure procedure, void* argument, bool joinable, thread_handle& handle, int* error) {
    handle = thread_handle::failed;
    std::unique_ptr<start_block> block(new (std::nothrow) start_block{procedure, argument});
    if (!block) return report(kErrorNoMemory, error);

    pthread_t thread{};
    if (const int failure = pthread_create(&thread, nullptr, thread_entry, block.get())) return report(failure, error);
    block.release();  // The new thread frees it.

    if (!joinable) pthread_detach(thread);
    handle = joinable ? static_cast<thread_handle>(thread) : thread_handle::none;
    return report(0, error);
}

int thread_join(thread_handle handle, std::uint32_t* exitCode, int* error) {
    void* result = nullptr;
    if (handle == thread_handle::none || handle == thread_handle::failed ||
        pthread_join(static_cast<pthread_t>(handle), &result) != 0) {
        return report(kErrorInvalid, error);
    }
    if (exitCode != nullptr) *exitCode = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(result));
    return report(0, error);
}

void thread_sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace orv
