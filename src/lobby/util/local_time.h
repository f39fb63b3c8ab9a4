#pragma once

#include <cstdint>
#include <string>

namespace lobby {

/// The present local time, in a format of `strftime`.
std::string LocalTimeText(const char* format);

/// Seconds since 1970 for a local "year/month/day hour:minute:second". Fields that are missing count as 0.
std::int64_t ParseLocalTime(const std::string& text);

}  // namespace lobby
