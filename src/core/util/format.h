#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

/// Numbers to text and back, always in the C locale whatever the process has set.

/// printf into a string.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string FormatV(const char* format, va_list arguments);

/// The number that the text begins with after any blanks, or 0. An integer out of range gives the nearest one.
int LeadingInt(std::string_view text);
double LeadingDouble(std::string_view text);

/// The text without the spaces, tabs and line ends around it.
std::string_view TrimBlanks(std::string_view text);
