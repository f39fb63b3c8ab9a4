#pragma once

#include <filesystem>

#include "core/util/byte_reader.h"
#include "physics/surface/convex_surface.h"

/// The bytes of a surface cache (.zts), as it lies on disk or inside a scene file.
Bytes EncodeSurfaceCache(const ConvexSurface& surface);

/// Writes the cache whole or not at all.
bool WriteSurfaceCache(const ConvexSurface& surface, const std::filesystem::path& path);

/// Replaces `surface` by the one in `image`, with boxes and radii computed anew.
/// Fails, leaving it empty, if counts, record order or vertex indices do not hold together.
bool ReadSurfaceCache(ConvexSurface& surface, ByteSpan image);
