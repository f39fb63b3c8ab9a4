#pragma once

#include "core/util/byte_reader.h"

class Scene;

/// Reads scene files (.zws).
class ZwsLoader {
public:
    /// Adds the file's items to `scene`, behind those it has. Nothing points into `image` afterwards.
    /// A file that is missing, cut short or inconsistent fails and leaves the scene as it was.
    [[nodiscard]] static bool Load(Scene& scene, ByteSpan image);
};
