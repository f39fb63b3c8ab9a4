#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/util/byte_writer.h"
#include "physics/records/record.h"

/// Assembles a record container file in memory.
class RecordWriter {
public:
    RecordWriter();

    void WriteValue(std::uint16_t tag, std::span<const std::uint8_t> value);
    /// The records that follow are its children, up to the matching `WriteListEnd`. Readers ignore `size`.
    void BeginParent(std::uint16_t tag, std::uint32_t size = kRecordHeaderSize);
    void WriteListEnd();

    /// The file so far, with its top-level list closed.
    std::vector<std::uint8_t> Finish() const;

private:
    void WriteHeader(std::uint16_t tag, std::uint32_t size, std::uint32_t childOffset, std::uint32_t valueOffset);

    ByteWriter out_;
};
