#include "content/formats/ags/ags_composer.h"

#include <stdexcept>

namespace content {
namespace {

constexpr AgsRect kWholeScreen{0, 0, 800, 600};

/// Adds a channel's values to `table` and its segments, which leave no gap up to `frameCount`, to `segments`.
/// Returns the index of its first value.
template <typename Value>
std::int32_t AddChannel(const AgsKeys<Value>& channel, std::uint32_t frameCount, common::HookVector<Value>& table,
                        common::HookVector<AgsSegment>& segments) {
    if (channel.keys.empty()) return kAgsNoIndex;
    const auto first = static_cast<std::uint32_t>(table.size());
    for (const AgsKey<Value>& key : channel.keys) table.push_back(key.value);
    if (channel.keys.size() == 1) return static_cast<std::int32_t>(first);

    std::uint32_t from = first, to = first, start = 0;
    for (const AgsKey<Value>& key : channel.keys) {
        if (key.frame < static_cast<int>(start))
            throw std::invalid_argument("the frames of a channel's keys must rise");
        const auto end = static_cast<std::uint32_t>(key.frame);
        if (end > start) segments.push_back({.from = from, .to = to, .start = start, .end = end});
        from = to++;
        start = end;
    }
    if (start < frameCount) segments.push_back({.from = from, .to = from, .start = start, .end = frameCount});
    return static_cast<std::int32_t>(first);
}

AgsKeys<Vec3> RotationsOf(const AgsKeys<float>& angles) {
    AgsKeys<Vec3> rotations;
    for (const AgsKey<float>& key : angles.keys) rotations.keys.push_back({key.frame, {0, 0, key.value}});
    return rotations;
}

}  // namespace

AgsComposer::AgsComposer(std::string name, int frameCount)
    : animation_{.name = common::HookString(name), .frameCount = frameCount, .bounds = kWholeScreen} {}

AgsLayer& AgsComposer::AddPicture(const VmtPicture& picture, const AgsLook& look) {
    AgsFrame frame{.typeId = kVmtTypeId,
                   .index = picture.entry,
                   .width = picture.width,
                   .height = picture.height,
                   .atlasX = picture.atlasX,
                   .atlasY = picture.atlasY};
    if (!look.cropMin.keys.empty() || !look.cropMax.keys.empty()) {
        const AgsPoint size{static_cast<float>(picture.width), static_cast<float>(picture.height)};
        frame.rectangles.push_back({.corners = {MakeCorner(look.cropMin, {0, 0}), MakeCorner(look.cropMax, size)}});
    }
    return AddLayer(std::move(frame), look);
}

AgsLayer& AgsComposer::AddNested(std::string name, int animationNumber, const AgsLook& look) {
    AgsLayer& layer =
        AddLayer({.typeId = kAgsNestedTypeId, .index = static_cast<std::uint32_t>(animationNumber)}, look);
    layer.name = common::HookString(name);
    return layer;
}

AgsLayer& AgsComposer::AddMarker(std::string name, const AgsRect& place) {
    AgsLayer& layer = AddPicture(
        {.width = static_cast<std::uint16_t>(place.width), .height = static_cast<std::uint16_t>(place.height)},
        {.position = AgsPoint{static_cast<float>(place.x), static_cast<float>(place.y)}});
    layer.name = common::HookString(name);
    layer.flags |= AgsLayer::kGroup;
    return layer;
}

AgsLayer& AgsComposer::AddLayer(AgsFrame frame, const AgsLook& look) {
    const auto frameCount = static_cast<std::uint32_t>(animation_.frameCount);
    frame.end = frameCount;
    frame.blendMode = static_cast<std::uint32_t>(look.blend);

    AgsChannelBlock block;
    const auto baseRecord = static_cast<std::uint32_t>(animation_.baseRecords.size());
    animation_.baseRecords.push_back({
        .position = AddChannel(look.position, frameCount, animation_.points, block.position),
        .pivot = AddChannel(look.pivot, frameCount, animation_.points, block.pivot),
        .rotation = AddChannel(RotationsOf(look.angle), frameCount, animation_.rotations, block.rotation),
        .colour = AddChannel(look.colour, frameCount, animation_.colours, block.colour),
        .scale = AddChannel(look.scale, frameCount, animation_.scales, block.scale),
    });
    return animation_.layers.emplace_back(AgsLayer{
        .tracks = {{.baseRecord = baseRecord, .blocks = {std::move(block)}, .end = frameCount}},
        .frames = {std::move(frame)},
        .end = animation_.frameCount,
    });
}

AgsCorner AgsComposer::MakeCorner(const AgsKeys<AgsPoint>& corner, AgsPoint fallback) {
    AgsCorner result;
    result.point = static_cast<std::uint32_t>(AddChannel(corner.keys.empty() ? AgsKeys(fallback) : corner,
                                                         static_cast<std::uint32_t>(animation_.frameCount),
                                                         animation_.points, result.segments));
    return result;
}

}  // namespace content
