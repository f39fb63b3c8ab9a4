#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

/// Gives the calling thread the highest priority that a process without privileges may take. Here that is the
/// lowest nice value that the soft RLIMIT_NICE lets it set, 20 minus the limit, or its present one if that is lower:
/// under the usual limit of 0 the thread keeps the nice value it has. Real-time scheduling would need a privilege.
inline void RaiseCurrentThreadPriority() {
    constexpr int kHighestNice = -20;
    constexpr int kNiceRange = 40;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NICE, &limit) != 0) return;
    const int allowed = limit.rlim_cur == RLIM_INFINITY
                            ? kHighestNice
                            : 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, kNiceRange));

    // On this platform a thread's own id names that thread alone.
    const auto thread = static_cast<id_t>(::gettid());
    errno = 0;
    const int present = ::getpriority(PRIO_PROCESS, thread);
    if (errno == 0 && allowed < present) ::setpriority(PRIO_PROCESS, thread, allowed);
}

}  // namespace platform
