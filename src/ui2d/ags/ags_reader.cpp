#include "ui2d/ags/ags_reader.h"

using namespace ags_file;

namespace {

/// Steps over a pointer word and reads the count behind it.
std::uint32_t ReadCount(ByteReader& in) {
    in.Skip(4);
    return in.U32();
}

/// The name offsets, too, stand behind a pointer word.
constexpr auto& ReadNameOffset = ReadCount;

AgsPoint ReadPoint(ByteReader& in) {
    return {in.F32(), in.F32()};
}

Vec3 ReadRotation(ByteReader& in) {
    return {in.F32(), in.F32(), in.F32()};
}

gfx::Color ReadColour(ByteReader& in) {
    return {in.F32(), in.F32(), in.F32(), in.F32()};
}

AgsSegment ReadSegment(ByteReader& in) {
    return {.from = in.U32(),
            .to = in.U32(),
            .start = in.U32(),
            .end = in.U32(),
            .curve = AgsCurve{in.U32()},
            .control1 = in.U32(),
            .control2 = in.U32()};
}

AgsBaseRecord ReadBaseRecord(ByteReader& in) {
    return {.position = in.I32(), .pivot = in.I32(), .rotation = in.I32(), .colour = in.I32(), .scale = in.I32()};
}

AgsEvent ReadEvent(ByteReader& in) {
    return {.value = in.U32(), .start = in.U16(), .end = in.U16()};
}

/// Walks the file in the order in which its arrays lie. Each Read function is given one record.
class Reader {
public:
    explicit Reader(ByteSpan image) : image_(image) {}

    std::optional<AgsFile> ReadFile() {
        ByteReader header(TakeArray(1, kHeaderSize));
        if (header.U32() != kMagic || header.U16() != kVersion) return std::nullopt;
        revision_ = header.U16();
        if (revision_ > kEventRevision) return std::nullopt;

        AgsFile file{revision_, ReadArray(ReadCount(header), kAnimationSize, &Reader::ReadAnimation)};
        if (!ok_) return std::nullopt;
        return file;
    }

private:
    ByteSpan TakeArray(std::size_t count, std::size_t recordSize) {
        if (count == 0 || !ok_) return {};
        const std::size_t start = (cursor_ + kArrayAlignment - 1) / kArrayAlignment * kArrayAlignment;
        ok_ = FitsIn(start, count * recordSize, image_.size());
        if (!ok_) return {};
        cursor_ = start + count * recordSize;
        return image_.subspan(start, count * recordSize);
    }

    template <typename Record>
    common::HookVector<Record> ReadArray(std::size_t count, std::size_t recordSize, Record (*read)(ByteReader&)) {
        return ReadEach<Record>(count, recordSize, read);
    }

    template <typename Record>
    common::HookVector<Record> ReadArray(std::size_t count, std::size_t recordSize,
                                         Record (Reader::*read)(ByteReader&)) {
        return ReadEach<Record>(count, recordSize, [&](ByteReader& in) { return (this->*read)(in); });
    }

    template <typename Record>
    common::HookVector<Record> ReadEach(std::size_t count, std::size_t recordSize, auto read) {
        common::HookVector<Record> records;
        for (auto rest = TakeArray(count, recordSize); !rest.empty(); rest = rest.subspan(recordSize)) {
            ByteReader in(rest.first(recordSize));
            records.push_back(read(in));
        }
        return records;
    }

    common::HookVector<AgsSegment> ReadSegments(ByteReader& in) {
        return ReadArray(ReadCount(in), kSegmentSize, ReadSegment);
    }

    AgsChannelBlock ReadChannelBlock(ByteReader& in) {
        return {.position = ReadSegments(in),
                .pivot = ReadSegments(in),
                .rotation = ReadSegments(in),
                .colour = ReadSegments(in),
                .scale = ReadSegments(in)};
    }

    AgsTrack ReadTrack(ByteReader& in) {
        return {.baseRecord = in.U32(),
                .blocks = ReadArray(ReadCount(in), kChannelBlockSize, &Reader::ReadChannelBlock),
                .start = in.U32(),
                .end = in.U32()};
    }

    AgsCorner ReadCorner(ByteReader& in) { return {.point = in.U32(), .segments = ReadSegments(in)}; }

    AgsRectangle ReadRectangle(ByteReader& in) {
        AgsRectangle rectangle{.corners = ReadArray(ReadCount(in), kCornerSize, &Reader::ReadCorner)};
        in.Skip(4);
        rectangle.extraCount = ReadCount(in);
        TakeArray(rectangle.extraCount, kExtraSize);
        return rectangle;
    }

    AgsFrame ReadFrame(ByteReader& in) {
        AgsFrame frame{.typeId = in.U32(),
                       .index = in.U32(),
                       .width = in.U16(),
                       .height = in.U16(),
                       .start = in.U32(),
                       .end = in.U32(),
                       .blendMode = in.U32(),
                       .rectangles = ReadArray(ReadCount(in), kRectangleSize, &Reader::ReadRectangle)};
        in.Skip(8);
        frame.atlasX = in.I16();
        frame.atlasY = in.I16();
        return frame;
    }

    AgsLayer ReadLayer(ByteReader& in) {
        AgsLayer layer;
        layerNameOffsets_.push_back(ReadNameOffset(in));
        in.Skip(8);
        layer.tracks = ReadArray(ReadCount(in), kTrackSize, &Reader::ReadTrack);
        layer.frames = ReadArray(ReadCount(in), kFrameSize, &Reader::ReadFrame);
        layer.flags = in.U32();
        layer.start = in.I32();
        layer.end = in.I32();
        in.Skip(4);
        // Such a layer says that it nests an animation, but has no frame to say which.
        if (in.U32() == kAgsNestedTypeId && layer.frames.empty()) ok_ = false;
        in.Skip(4);
        layer.timeScaleLessOne = in.F32();
        if (revision_ >= kEventRevision) layer.events = ReadArray(in.U32(), kEventSize, ReadEvent);
        return layer;
    }

    AgsAnimation ReadAnimation(ByteReader& in) {
        layerNameOffsets_.clear();
        AgsAnimation animation{.layers = ReadArray(ReadCount(in), kLayerSize, &Reader::ReadLayer),
                               .baseRecords = ReadArray(ReadCount(in), kBaseRecordSize, ReadBaseRecord),
                               .points = ReadArray(ReadCount(in), kPointSize, ReadPoint),
                               .scales = ReadArray(ReadCount(in), kPointSize, ReadPoint),
                               .rotations = ReadArray(ReadCount(in), kRotationSize, ReadRotation),
                               .colours = ReadArray(ReadCount(in), kColourSize, ReadColour)};
        in.Skip(12);
        animation.frameCount = in.I32();
        animation.bounds = {in.I32(), in.I32(), in.I32(), in.I32()};
        const std::uint32_t nameOffset = ReadNameOffset(in);
        in.Skip(8);
        const std::uint32_t poolSize = ReadCount(in);
        in.Skip(4);
        animation.originIndex = in.I32();
        if (revision_ >= kEventRevision) TakeArray(ReadCount(in), kLabelSize);

        const ByteSpan pool = TakeArray(poolSize, 1);
        animation.name = NameAt(pool, nameOffset);
        for (std::size_t i = 0; i < animation.layers.size(); ++i) {
            animation.layers[i].name = NameAt(pool, layerNameOffsets_[i]);
        }
        return animation;
    }

    std::optional<common::HookString> NameAt(ByteSpan pool, std::uint32_t offset) {
        if (offset == kNoName) return std::nullopt;
        const std::string_view text = AsText(pool);
        const std::size_t terminator = text.find('\0', offset);
        if (terminator == text.npos) {
            ok_ = false;
            return std::nullopt;
        }
        return common::HookString(text.substr(offset, terminator - offset));
    }

    ByteSpan image_;
    std::size_t cursor_ = 0;
    bool ok_ = true;
    std::uint16_t revision_ = 0;
    std::vector<std::uint32_t> layerNameOffsets_;  ///< Of the animation being read, whose string pool comes last.
};

}  // namespace

std::optional<AgsFile> ReadAgsFile(ByteSpan image) {
    return Reader(image).ReadFile();
}
