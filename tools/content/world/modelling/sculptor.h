#pragma once

#include "content/formats/model/model_builder.h"
#include "content/paint/canvas.h"

namespace content {

/// The paints that models share. All are stripes of one texture, so a model needs only one material for them.
enum class Swatch { White, Teal, Orange, Slate, DeepSlate, Sand, Glow, Hide, DarkHide, Belly, Ivory, Amber, Count };

inline constexpr const char* kSwatchTexture = "swatches.tga";
Canvas PaintSwatches();

/// A rounded solid, anything from an ellipsoid to a box.
struct Blob {
    Vec3 centre;
    Vec3 radii;
    /// 2 is an ellipsoid; from about 4 on it is a box with round edges.
    float squareness = 2;
    /// The top is wider, and the bottom narrower, by this share.
    float taper = 0;
    Vec3 angles;

    /// Its image in the plane x = 0.
    Blob Mirrored() const;
};

/// Adds painted forms to one mesh of a model.
class Sculptor {
public:
    /// The bones that move a point of the surface.
    using Skinning = std::function<std::vector<Influence>(const Vec3& position)>;

    Sculptor(ModelBuilder& model, MeshBuilder& mesh);

    void Add(Swatch swatch, const Blob& blob, const Skinning& skinning = {});
    /// With sharp edges.
    void AddBlock(Swatch swatch, const Vec3& centre, const Vec3& halfSize);
    /// Flat, and clockwise from the front.
    void AddPanel(Swatch swatch, const std::array<Vec3, 4>& corners);

private:
    MeshBuilder& mesh_;
    int material_;
};

}  // namespace content
