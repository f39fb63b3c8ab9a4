#include "lobby/util/local_time.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/os/clock.h"

namespace lobby {

std::string LocalTimeText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 128> text;
    return {text.data(), std::strftime(text.data(), text.size(), format, &local)};
}

std::int64_t SecondsSince1970() {
    using namespace std::chrono;
    static const nanoseconds kMonotonicToWall = system_clock::now().time_since_epoch() - platform::MonotonicTime();
    return floor<seconds>(kMonotonicToWall + platform::MonotonicTime()).count();
}

std::int64_t ParseLocalTime(const std::string& text) {
    constexpr int kFirstYear = 1900;
    std::tm local{};
    std::sscanf(text.c_str(), "%9d/%9d/%9d %9d:%9d:%9d", &local.tm_year, &local.tm_mon, &local.tm_mday, &local.tm_hour,
                &local.tm_min, &local.tm_sec);
    local.tm_year -= kFirstYear;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

}  // namespace lobby
