#pragma once

#include <optional>
#include <string>

#include "renderer/model/model_image.h"

/// Describes the first thing that would make the image unsafe to use: an index out of range, a cycle of parents, a
/// divisor of zero. Everything that works on an image relies on this check and repeats none of it.
std::optional<std::string> agFindModelFault(const AgModelImage& image);
