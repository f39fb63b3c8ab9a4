#include "content/formats/ags/ags_writer.h"

#include "core/util/byte_writer.h"

namespace content {
namespace {

using namespace ags_file;

/// Lays the arrays out in the order in which the game's reader walks them: an array takes its room at once,
/// and whatever its records refer to follows behind it.
class Writer {
public:
    explicit Writer(const AgsFile& file) : hasEvents_(file.revision >= kEventRevision) {
        out_.Zeros(kHeaderSize);
        ByteWriter header;
        header.U32(kMagic);
        header.U16(kVersion);
        header.U16(file.revision);
        WriteArray(header, file.animations, kAnimationSize);
        Place(0, header.View());
    }

    Bytes Finish() { return out_.Finish(); }

private:
    /// Makes room for an array, and returns its offset.
    std::size_t Reserve(std::size_t size) {
        if (size > 0) out_.AlignTo(kArrayAlignment);
        out_.Zeros(size);
        return out_.Size() - size;
    }

    void Place(std::size_t offset, ByteSpan bytes) {
        for (const std::uint8_t byte : bytes) out_.WriteAt(offset++, byte);
    }

    void PlaceRecords(const auto& records, std::size_t recordSize) {
        std::size_t offset = Reserve(records.size() * recordSize);
        for (const auto& record : records) {
            ByteWriter fields;
            WriteRecord(fields, record);
            Place(offset, fields.View());
            offset += recordSize;
        }
    }

    static void WriteBehindPointer(ByteWriter& fields, std::size_t value) {
        fields.U32(0);
        fields.U32(static_cast<std::uint32_t>(value));
    }

    void WriteArray(ByteWriter& fields, const auto& records, std::size_t recordSize) {
        WriteBehindPointer(fields, records.size());
        PlaceRecords(records, recordSize);
    }

    void WriteName(ByteWriter& fields, const std::optional<common::HookString>& name) {
        WriteBehindPointer(fields, name ? pool_.Size() : kNoName);
        if (name) pool_.CString(*name);
    }

    /// Table entries, segments, base records, events and labels lie in the file as they do in memory.
    template <typename Plain>
    requires std::is_trivially_copyable_v<Plain>
    void WriteRecord(ByteWriter& fields, const Plain& record) { fields.Write(record); }

    void WriteRecord(ByteWriter& fields, const AgsChannelBlock& block) {
        for (const auto* segments : {&block.position, &block.pivot, &block.rotation, &block.colour, &block.scale}) {
            WriteArray(fields, *segments, kSegmentSize);
        }
    }

    void WriteRecord(ByteWriter& fields, const AgsTrack& track) {
        fields.U32(track.baseRecord);
        WriteArray(fields, track.blocks, kChannelBlockSize);
        fields.U32(track.start);
        fields.U32(track.end);
    }

    void WriteRecord(ByteWriter& fields, const AgsCorner& corner) {
        fields.U32(corner.point);
        WriteArray(fields, corner.segments, kSegmentSize);
    }

    void WriteRecord(ByteWriter& fields, const AgsRectangle& rectangle) {
        WriteArray(fields, rectangle.corners, kCornerSize);
        fields.Zeros(4);
        WriteBehindPointer(fields, rectangle.extraCount);
        Reserve(rectangle.extraCount * kExtraSize);
    }

    void WriteRecord(ByteWriter& fields, const AgsFrame& frame) {
        fields.U32(frame.typeId);
        fields.U32(frame.index);
        fields.U16(frame.width);
        fields.U16(frame.height);
        fields.U32(frame.start);
        fields.U32(frame.end);
        fields.U32(frame.blendMode);
        WriteArray(fields, frame.rectangles, kRectangleSize);
        fields.Zeros(8);
        fields.I16(frame.atlasX);
        fields.I16(frame.atlasY);
    }

    void WriteRecord(ByteWriter& fields, const AgsLayer& layer) {
        WriteName(fields, layer.name);
        fields.Zeros(8);
        WriteArray(fields, layer.tracks, kTrackSize);
        WriteArray(fields, layer.frames, kFrameSize);
        fields.U32(layer.flags);
        fields.I32(layer.start);
        fields.I32(layer.end);
        fields.Zeros(12);
        fields.F32(layer.timeScaleLessOne);
        fields.U32(static_cast<std::uint32_t>(layer.events.size()));
        if (hasEvents_) PlaceRecords(layer.events, kEventSize);
    }

    void WriteRecord(ByteWriter& fields, const AgsAnimation& animation) {
        WriteArray(fields, animation.layers, kLayerSize);
        WriteArray(fields, animation.baseRecords, kBaseRecordSize);
        WriteArray(fields, animation.points, kPointSize);
        WriteArray(fields, animation.scales, kPointSize);
        WriteArray(fields, animation.rotations, kRotationSize);
        WriteArray(fields, animation.colours, kColourSize);
        fields.Zeros(12);
        fields.I32(animation.frameCount);
        fields.Write(animation.bounds);
        WriteName(fields, animation.name);
        fields.Zeros(8);
        WriteBehindPointer(fields, pool_.Size());
        fields.Zeros(4);
        fields.I32(animation.originIndex);
        if (hasEvents_) WriteArray(fields, animation.labels, kLabelSize);

        const Bytes names = pool_.Finish();
        Place(Reserve(names.size()), names);
    }

    bool hasEvents_;
    ByteWriter out_;
    ByteWriter pool_;  ///< The names of the animation being written.
};

}  // namespace

Bytes WriteAgs(const AgsFile& file) {
    return Writer(file).Finish();
}

}  // namespace content
