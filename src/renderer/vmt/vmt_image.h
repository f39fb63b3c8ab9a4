#pragma once

#include <optional>

#include "core/util/allocator.h"
#include "renderer/vmt/image_frame_desc.h"

/// The frames of a .vmt file. They point into the file's bytes.
struct VmtImage {
    ByteSpan file;
    common::HookVector<ImageFrameDesc> frames;
    std::optional<SheetSize> sheet;  ///< Set when all frames are rectangles of one surface.
};

/// Nothing when a table, a block, a frame's pixels or the colours they name lie outside what the file holds.
/// Throws `std::bad_alloc` when there is no memory for the frames.
std::optional<VmtImage> ReadVmtImage(ByteSpan file);
