#pragma once

#include <cstdint>

// Half floats without their special forms: every code but 0 is a normal number. An infinity in an image thus reads
// as a large value, which can be compared and clamped.

float agHalfToFloat(std::uint16_t half);

/// Truncates. Encoding what was decoded gives the same half.
std::uint16_t agFloatToHalf(float value);
