#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/formats/vmt/vmt_writer.h"
#include "renderer/vmt/image_quad.h"
#include "ui2d/ags/ags_format.h"

namespace content {

template <typename Value>
struct AgsKey {
    int frame = 0;
    Value value{};
};

/// A value that is constant, or runs in straight lines through keys with rising frames and rests before and behind.
template <typename Value>
struct AgsKeys {
    AgsKeys() = default;
    AgsKeys(const Value& constant) : keys{{0, constant}} {}
    AgsKeys(std::vector<AgsKey<Value>> list) : keys(std::move(list)) {}

    std::vector<AgsKey<Value>> keys;  ///< None for the channel's default.
};

using PointKeys = std::vector<AgsKey<AgsPoint>>;
using AngleKeys = std::vector<AgsKey<float>>;
using ColourKeys = std::vector<AgsKey<gfx::Color>>;

/// How a layer looks over time. Its `pivot` is scaled about, turned about, and put at `position`.
///
///     {.position = AgsPoint{300, 200}, .colour = ColourKeys{{0, {1, 1, 1, 0}}, {15, {1, 1, 1, 1}}}}
struct AgsLook {
    AgsKeys<AgsPoint> position;
    AgsKeys<AgsPoint> pivot;
    AgsKeys<AgsPoint> scale;
    AgsKeys<float> angle;  ///< Radians, clockwise on the screen.
    AgsKeys<gfx::Color> colour;
    /// The shown part of a picture, in its texels; it stays in its place, as in a bar that fills.
    AgsKeys<AgsPoint> cropMin, cropMax;
    QuadBlend blend = QuadBlend::Normal;
};

/// Puts one animation together, layer by layer from back to front. Every layer lasts the whole animation.
class AgsComposer {
public:
    /// `name` is in code page 932.
    AgsComposer(std::string name, int frameCount);

    // Each gives the new layer, for changes that the look does not cover; it is valid until the next is added.

    AgsLayer& AddPicture(const VmtPicture& picture, const AgsLook& look = {});
    /// Plays another animation of the same file.
    AgsLayer& AddNested(std::string name, int animationNumber, const AgsLook& look = {});
    /// A named node that draws nothing, and reports `place` as its drawn rectangle.
    AgsLayer& AddMarker(std::string name, const AgsRect& place);

    /// Its bounds are the whole virtual screen.
    AgsAnimation& Animation() { return animation_; }

private:
    AgsLayer& AddLayer(AgsFrame frame, const AgsLook& look);
    AgsCorner MakeCorner(const AgsKeys<AgsPoint>& corner, AgsPoint fallback);

    AgsAnimation animation_;
};

}  // namespace content
