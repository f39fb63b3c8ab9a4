#pragma once

#include <cstdint>
#include <string>

namespace lobby {

/// The present local time, in a format of `strftime`.
std::string LocalTimeText(const char* format);

/// The present time in whole seconds since 1970. It moves with the monotonic clock, so a test that drives that clock
/// drives this one too.
std::int64_t SecondsSince1970();

/// Seconds since 1970 for a local "year/month/day hour:minute:second". Fields that are missing count as 0.
std::int64_t ParseLocalTime(const std::string& text);

}  // namespace lobby
