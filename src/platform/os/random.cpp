#include "platform/os/random.h"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

namespace platform {

void FillRandom(std::span<std::uint8_t> buffer) {
    while (!buffer.empty()) {
        const ssize_t count = ::getrandom(buffer.data(), buffer.size(), 0);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throw std::system_error(errno, std::generic_category(), "getrandom");
        buffer = buffer.subspan(static_cast<std::size_t>(count));
    }
}

}  // namespace platform
