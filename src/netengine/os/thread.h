#pragma once

#include <cstdint>

#include "netengine/os/error.h"

namespace orv {

/// A joinable thread, or one of the two named values.
enum class thread_handle : std::intptr_t { failed = -1, none = 0 };

/// Returns the thread's exit code.
using thread_procedure = std::uint32_t (*)(void* argument);

/// Starts a thread. `handle` becomes `none` for a thread that is not joinable, `failed` when none could start.
int thread_create(thread_procedure procedure, void* argument, bool joinable, thread_handle& handle,
                  int* error = nullptr);

/// Waits without limit for the thread's end; the handle is spent afterwards.
int thread_join(thread_handle handle, std::uint32_t* exitCode = nullptr, int* error = nullptr);

/// Joins the thread that `holder.thread` names, if any, and forgets it.
void thread_join_handle(auto& holder) {
    thread_join(holder.thread);
    holder.thread = thread_handle::none;
}

void thread_sleep(std::uint32_t milliseconds);

}  // namespace orv
