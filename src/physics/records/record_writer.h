#pragma once

#include <cstdint>
#include <vector>

#include "core/util/byte_writer.h"
#include "physics/records/record.h"

/// Assembles a record container file in memory.
class RecordWriter {
public:
    RecordWriter();

    void WriteValue(std::uint16_t tag, ByteSpan value);

    /// A value record of `fields`, one after the other. A vector is written as its elements.
    void WriteFields(std::uint16_t tag, const auto&... fields) {
        ByteWriter value;
        (AppendField(value, fields), ...);
        WriteValue(tag, value.View());
    }

    /// The records that follow are its children, up to the matching `WriteListEnd`. Readers ignore `size`.
    void BeginParent(std::uint16_t tag, std::uint32_t size = kRecordHeaderSize);
    void WriteListEnd();

    /// The file so far, with its top-level list closed.
    Bytes Finish() const;

private:
    static void AppendField(ByteWriter& value, const auto& field) { value.Write(field); }
    template <class T>
    static void AppendField(ByteWriter& value, const std::vector<T>& elements) {
        value.WriteArray(elements);
    }

    void WriteHeader(std::uint16_t tag, std::uint32_t size, std::uint32_t childOffset, std::uint32_t valueOffset);

    ByteWriter out_;
};
