#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/util/byte_reader.h"

// The record container, in which scene files (.zws) and surface caches (.zts) are written.
//
// A file is 16 unused bytes and a list. A list is a run of records closed by a record with tag 0. Every record
// begins with {u16 tag, u16 0, u32 size, u32 child offset, u32 value offset}, offsets counted from its start.
// A value record is followed by its value and ends after `size` bytes; a parent ends where its child list does.

inline constexpr std::size_t kRecordFileHeaderSize = 16;
inline constexpr std::uint32_t kRecordHeaderSize = 16;
inline constexpr std::uint16_t kListEndTag = 0;

/// One record of a file that lies in memory. `value` points into that image.
struct Record {
    std::uint16_t tag = kListEndTag;
    bool isParent = false;
    ByteSpan value;
    std::vector<Record> children;
};

/// The top-level list of a file; nothing if a record leaves the image, a list has no end or nesting is absurd.
std::optional<std::vector<Record>> ReadRecords(ByteSpan image);
