#include "game/npc/record/npc_record.h"

#include "core/util/byte_reader.h"
#include "core/util/byte_writer.h"

std::vector<NpcRecord> ReadNpcRecords(std::span<const std::uint8_t> bytes) {
    std::vector<NpcRecord> records(bytes.size() / NpcRecord::kFileSize);
    ByteReader in(bytes);
    for (NpcRecord& record : records) {
        record.marker = in.U16();
        record.kind = in.Read<NpcRecordKind>();
        record.kindCopy = in.U16();
        record.reserved = in.U16();
        record.point = in.Read<Vec3>();
        record.extra = in.Read<Vec3>();
    }
    return records;
}

std::vector<std::uint8_t> WriteNpcRecords(std::span<const NpcRecord> records) {
    ByteWriter out;
    for (const NpcRecord& record : records) {
        out.U16(record.marker);
        out.Write(record.kind);
        out.U16(record.kindCopy);
        out.U16(record.reserved);
        out.Write(record.point);
        out.Write(record.extra);
    }
    return out.Finish();
}
