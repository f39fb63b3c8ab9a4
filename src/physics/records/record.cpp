#include "physics/records/record.h"

namespace {

constexpr int kMaxNesting = 64;

struct RecordHeader {
    std::uint16_t tag;
    std::uint16_t reserved;
    std::uint32_t size;
    std::uint32_t childOffset;
    std::uint32_t valueOffset;
};

bool LeadsForward(std::uint32_t offset, std::size_t limit) {
    return offset >= kRecordHeaderSize && offset <= limit;
}

/// Reads the list at the front of `rest` and leaves `rest` behind its list end.
bool ReadList(ByteSpan& rest, int depth, std::vector<Record>& list) {
    if (depth > kMaxNesting) return false;
    for (;;) {
        ByteReader in(rest);
        const RecordHeader header{in.U16(), in.U16(), in.U32(), in.U32(), in.U32()};
        if (!in.Ok()) return false;
        if (header.tag == kListEndTag) {
            rest = rest.subspan(kRecordHeaderSize);
            return true;
        }

        Record& record = list.emplace_back(Record{.tag = header.tag, .isParent = header.childOffset != 0});
        const std::uint32_t step = record.isParent ? header.childOffset : header.size;
        if (!LeadsForward(step, rest.size())) return false;
        if (LeadsForward(header.valueOffset, step)) record.value = rest.first(step).subspan(header.valueOffset);
        rest = rest.subspan(step);
        if (record.isParent && !ReadList(rest, depth + 1, record.children)) return false;
    }
}

}  // namespace

std::optional<std::vector<Record>> ReadRecords(ByteSpan image) {
    if (image.size() < kRecordFileHeaderSize) return std::nullopt;
    ByteSpan rest = image.subspan(kRecordFileHeaderSize);
    std::vector<Record> list;
    if (!ReadList(rest, 0, list)) return std::nullopt;
    return list;
}
