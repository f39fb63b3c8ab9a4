#pragma once

#include "ui2d/ags/ags_format.h"

/// The most nodes, and the most image parts, that one instance may unfold into.
inline constexpr std::size_t kAgsMaxParts = 65535;
/// How deep animations may nest.
inline constexpr int kAgsMaxNesting = 256;

/// Whether every index that playing would follow leads somewhere, no animation contains itself,
/// and every animation unfolds within the limits above. The player itself checks nothing.
bool IsPlayable(const AgsFile& file);
