#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/util/allocator.h"
#include "core/util/math.h"
#include "platform/gfx/types.h"

// The contents of an AGS file: 2D animations, each a list of layers that show images from the file's
// sibling .vmt and are moved, turned, scaled and tinted by segments between entries of shared tables.
//
// Times are in frames from 0; a range includes its start and not its end. Positions are in
// virtual-screen pixels with y down.

/// The sizes and marks of the file itself. It is little-endian. After the header and the animation table,
/// every array lies at the next multiple of 16, depth first; the pointer words beside the counts mean nothing.
namespace ags_file {

inline constexpr std::uint32_t kMagic = 0x00534741;  // "AGS\0"
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::uint16_t kEventRevision = 3;  ///< The latest revision; it added events and labels.
inline constexpr std::uint32_t kNoName = 0xFFFFFFFF;
inline constexpr std::size_t kArrayAlignment = 16;

inline constexpr std::size_t kHeaderSize = 32;
inline constexpr std::size_t kAnimationSize = 128;
inline constexpr std::size_t kLayerSize = 64;
inline constexpr std::size_t kTrackSize = 32;
inline constexpr std::size_t kChannelBlockSize = 64;
inline constexpr std::size_t kSegmentSize = 32;
inline constexpr std::size_t kBaseRecordSize = 32;
inline constexpr std::size_t kFrameSize = 48;
inline constexpr std::size_t kRectangleSize = 36;
inline constexpr std::size_t kCornerSize = 32;
inline constexpr std::size_t kExtraSize = 32;
inline constexpr std::size_t kEventSize = 8;
inline constexpr std::size_t kLabelSize = 8;
inline constexpr std::size_t kPointSize = 8;
inline constexpr std::size_t kRotationSize = 16;
inline constexpr std::size_t kColourSize = 16;

}  // namespace ags_file

/// The type id of a frame that stands for another animation of the same file.
inline constexpr std::uint32_t kAgsNestedTypeId = 0x10414753;
inline constexpr std::int32_t kAgsNoIndex = -1;

using AgsPoint = gfx::Float2;

struct AgsRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const AgsRect&) const = default;
};

enum class AgsCurve : std::uint32_t { Linear = 1, Bezier = 2 };

/// A change from one table entry to another. The segments of one list are sorted and do not overlap.
struct AgsSegment {
    std::uint32_t from = 0, to = 0;
    std::uint32_t start = 0, end = 0;
    AgsCurve curve = AgsCurve::Linear;         ///< Only positions and pivots heed it.
    std::uint32_t control1 = 0, control2 = 0;  ///< The inner points of a Bezier curve.
};

struct AgsChannelBlock {
    common::HookVector<AgsSegment> position, pivot, rotation, colour, scale;
};

/// A layer's values where no segment applies, as table indices.
struct AgsBaseRecord {
    std::int32_t position = kAgsNoIndex, pivot = kAgsNoIndex, rotation = kAgsNoIndex;
    std::int32_t colour = kAgsNoIndex, scale = kAgsNoIndex;
};

struct AgsTrack {
    std::uint32_t baseRecord = 0;
    common::HookVector<AgsChannelBlock> blocks;  ///< Only the first is played.
    std::uint32_t start = 0, end = 0;            ///< Where the colour and pivot segments are heeded.
};

/// A point in texels of a frame's image.
struct AgsCorner {
    std::uint32_t point = 0;
    common::HookVector<AgsSegment> segments;
};

/// The shown part of a frame's image.
struct AgsRectangle {
    common::HookVector<AgsCorner> corners;  ///< Top left, then bottom right.
    std::uint32_t extraCount = 0;           ///< Records that take room in the file and are never played.
};

/// What a layer shows for a range of time.
struct AgsFrame {
    std::uint32_t typeId = 0;  ///< Of the resource that holds the image, or kAgsNestedTypeId.
    std::uint32_t index = 0;   ///< Of the image in that resource, or of the nested animation.
    std::uint16_t width = 0, height = 0;
    std::uint32_t start = 0, end = 0;
    std::uint32_t blendMode = 0;                  ///< A QuadBlend.
    common::HookVector<AgsRectangle> rectangles;  ///< Only the first is played; with none the whole image shows.
    std::int16_t atlasX = 0, atlasY = 0;
};

struct AgsEvent {
    std::uint32_t value = 0;
    std::uint16_t start = 0, end = 0;
};

struct AgsLabel {
    std::uint32_t start = 0, end = 0;
};

struct AgsLayer {
    static constexpr std::uint32_t kMirrorMark = 1u << 0;
    static constexpr std::uint32_t kGroup = 1u << 16;  ///< A named node that draws nothing itself.

    std::optional<common::HookString> name;
    common::HookVector<AgsTrack> tracks;  ///< Only the first is played.
    common::HookVector<AgsFrame> frames;
    std::uint32_t flags = 0;
    std::int32_t start = 0, end = 0;  ///< In the parent's time; a negative start means always.
    float timeScaleLessOne = 0;
    common::HookVector<AgsEvent> events;

    bool IsNested() const { return !frames.empty() && frames.front().typeId == kAgsNestedTypeId; }
    std::uint32_t NestedAnimation() const { return frames.front().index; }
    bool IsGroup() const { return flags & kGroup; }
    bool HasMirrorMark() const { return flags & kMirrorMark; }
};

struct AgsAnimation {
    std::optional<common::HookString> name;  ///< In code page 932, like the names of the layers.
    common::HookVector<AgsLayer> layers;     ///< From back to front.
    common::HookVector<AgsBaseRecord> baseRecords;
    common::HookVector<AgsPoint> points;
    common::HookVector<AgsPoint> scales;
    common::HookVector<Vec3> rotations;  ///< Radians about x, then y, then z.
    common::HookVector<gfx::Color> colours;
    std::int32_t frameCount = 0;
    AgsRect bounds;
    std::int32_t originIndex = kAgsNoIndex;  ///< Into `points`.
    common::HookVector<AgsLabel> labels;     ///< The loader steps over them, so none is ever in force.
};

struct AgsFile {
    std::uint16_t revision = ags_file::kEventRevision;
    common::HookVector<AgsAnimation> animations;
};
