#include "ui2d/ags/ags_validation.h"

#include <algorithm>

namespace {

bool AreSegmentsValid(const common::HookVector<AgsSegment>& segments, std::size_t tableSize) {
    return std::ranges::all_of(segments, [&](const AgsSegment& s) { return s.from < tableSize && s.to < tableSize; });
}

bool AreCurvesValid(const common::HookVector<AgsSegment>& segments, std::size_t pointCount) {
    return AreSegmentsValid(segments, pointCount) && std::ranges::all_of(segments, [&](const AgsSegment& s) {
               return s.curve != AgsCurve::Bezier || (s.control1 < pointCount && s.control2 < pointCount);
           });
}

bool IsBaseRecordValid(const AgsBaseRecord& base, const AgsAnimation& animation) {
    const auto noneOrIn = [](std::int32_t index, const auto& table) { return index < std::ssize(table); };
    return noneOrIn(base.position, animation.points) && noneOrIn(base.pivot, animation.points) &&
           noneOrIn(base.rotation, animation.rotations) && noneOrIn(base.colour, animation.colours) &&
           noneOrIn(base.scale, animation.scales);
}

bool IsChannelBlockValid(const AgsChannelBlock& block, const AgsAnimation& animation) {
    return AreCurvesValid(block.position, animation.points.size()) &&
           AreCurvesValid(block.pivot, animation.points.size()) &&
           AreSegmentsValid(block.rotation, animation.rotations.size()) &&
           AreSegmentsValid(block.colour, animation.colours.size()) &&
           AreSegmentsValid(block.scale, animation.scales.size());
}

bool IsTrackValid(const AgsTrack& track, const AgsAnimation& animation) {
    return track.baseRecord < animation.baseRecords.size() &&
           IsBaseRecordValid(animation.baseRecords[track.baseRecord], animation) &&
           (track.blocks.empty() || IsChannelBlockValid(track.blocks.front(), animation));
}

bool IsFrameValid(const AgsFrame& frame, const AgsAnimation& animation) {
    if (frame.rectangles.empty()) return true;
    const common::HookVector<AgsCorner>& corners = frame.rectangles.front().corners;
    return corners.size() >= 2 && std::all_of(corners.begin(), corners.begin() + 2, [&](const AgsCorner& corner) {
               return corner.point < animation.points.size() &&
                      AreSegmentsValid(corner.segments, animation.points.size());
           });
}

bool IsLayerValid(const AgsLayer& layer, const AgsAnimation& animation) {
    if (!layer.tracks.empty() && !IsTrackValid(layer.tracks.front(), animation)) return false;
    return layer.IsNested() ||
           std::ranges::all_of(layer.frames, [&](const AgsFrame& frame) { return IsFrameValid(frame, animation); });
}

/// Works out how large each animation is with everything nested in it, visiting each just once.
class NestingCheck {
public:
    explicit NestingCheck(const AgsFile& file) : file_(file), sizes_(file.animations.size()) {}

    /// An animation that contains itself fails here by running into the depth limit.
    bool Measure(std::size_t number, int depth = 0) {
        if (number >= sizes_.size() || depth > kAgsMaxNesting) return false;
        if (sizes_[number]) return true;

        Size size;
        for (const AgsLayer& layer : file_.animations[number].layers) {
            if (layer.IsNested()) {
                if (!Measure(layer.NestedAnimation(), depth + 1)) return false;
                const Size& nested = *sizes_[layer.NestedAnimation()];
                size.nodes += 1 + nested.nodes;
                size.images += nested.images;
                size.depth = std::max(size.depth, 1 + nested.depth);
            } else {
                size.nodes += layer.IsGroup();
                ++size.images;
            }
        }
        sizes_[number] = size;
        return size.nodes <= kAgsMaxParts && size.images <= kAgsMaxParts && size.depth <= kAgsMaxNesting;
    }

private:
    struct Size {
        std::size_t nodes = 0, images = 0;
        int depth = 0;
    };

    const AgsFile& file_;
    std::vector<std::optional<Size>> sizes_;
};

}  // namespace

bool IsPlayable(const AgsFile& file) {
    NestingCheck nesting(file);
    for (std::size_t number = 0; number < file.animations.size(); ++number) {
        const AgsAnimation& animation = file.animations[number];
        const auto isValid = [&](const AgsLayer& layer) { return IsLayerValid(layer, animation); };
        if (!std::ranges::all_of(animation.layers, isValid) || !nesting.Measure(number)) return false;
    }
    return true;
}
