#include "physics/records/record_writer.h"

RecordWriter::RecordWriter() {
    out_.Zeros(kRecordFileHeaderSize);
}

void RecordWriter::WriteValue(std::uint16_t tag, ByteSpan value) {
    WriteHeader(tag, kRecordHeaderSize + static_cast<std::uint32_t>(value.size()), 0, kRecordHeaderSize);
    out_.Append(value);
}

void RecordWriter::BeginParent(std::uint16_t tag, std::uint32_t size) {
    WriteHeader(tag, size, kRecordHeaderSize, 0);
}

void RecordWriter::WriteListEnd() {
    WriteValue(kListEndTag, {});
}

Bytes RecordWriter::Finish() const {
    RecordWriter file = *this;
    file.WriteListEnd();
    return file.out_.Finish();
}

void RecordWriter::WriteHeader(std::uint16_t tag, std::uint32_t size, std::uint32_t childOffset,
                               std::uint32_t valueOffset) {
    out_.U16(tag);
    out_.U16(0);
    out_.U32(size);
    out_.U32(childOffset);
    out_.U32(valueOffset);
}
