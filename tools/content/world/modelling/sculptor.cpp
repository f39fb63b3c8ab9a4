#include "content/world/modelling/sculptor.h"

#include "core/util/det_math.h"

namespace content {
namespace {

constexpr int kStripes = 16;
constexpr int kStripeWidth = 16;
constexpr int kStripeHeight = 64;

constexpr std::array<Colour, static_cast<std::size_t>(Swatch::Count)> kPaints = {
    palette::kWhite, palette::kTeal, palette::kOrange, palette::kSlate, palette::kDeepSlate, palette::kSand,
    Rgb(0xA8FFF6),   Rgb(0xA82A30),  Rgb(0x5E1820),    Rgb(0xD0705A),   Rgb(0xF4E9CF),       Rgb(0xFFD92E)};

constexpr Vec3 kSides[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

/// `height` runs from -1 at the form's underside, where the paint is darkest, to 1 at its top.
MeshVertex Painted(Swatch swatch, const Vec3& position, const Vec3& normal, float height) {
    return {position, normal, (static_cast<float>(swatch) + 0.5f) / kStripes, 0.5f - 0.4f * height};
}

/// A point on one side of the cube from -1 to 1; `s` runs right and `t` down, seen from outside.
Vec3 OnCube(const Vec3& side, float s, float t) {
    const Vec3 down = side.y == 0 ? Vec3{0, -1, 0} : Vec3{0, 0, -side.y};
    // Rounded, so that two sides agree exactly on the edge that they share.
    const auto across = [](float share) { return std::round((2 * share - 1) * 1024) / 1024; };
    return side + Cross(down, side) * across(s) + down * across(t);
}

float SignedPower(float base, float exponent) {
    return base == 0 ? 0 : std::copysign(det::Pow(std::abs(base), exponent), base);
}

Vec3 SignedPower(const Vec3& v, float exponent) {
    return {SignedPower(v.x, exponent), SignedPower(v.y, exponent), SignedPower(v.z, exponent)};
}

/// The surface is |x|^n + |y|^n + |z|^n = 1, tapered and then stretched to the radii.
MeshVertex BlobVertex(Swatch swatch, const Blob& blob, const Vec3& onCube) {
    const float n = blob.squareness;
    const Vec3 unit = onCube / det::Pow(Dot(SignedPower(onCube, n - 1), onCube), 1 / n);
    const Vec3 slope = SignedPower(unit, n - 1);
    const float width = 1 + blob.taper * unit.y;
    const Vec3 normal{slope.x / blob.radii.x,
                      (slope.y * width - blob.taper * (slope.x * unit.x + slope.z * unit.z)) / blob.radii.y,
                      slope.z / blob.radii.z};
    const Mat4 place = Pose{blob.centre, blob.angles}.Matrix();
    return Painted(swatch, TransformPoint(Times(Times(unit, {width, 1, width}), blob.radii), place),
                   Normalized(TransformDirection(normal, place)), unit.y);
}

/// Quads along each edge of the cube: small forms need few.
int DivisionsOf(const Blob& blob) {
    const float size = std::max({blob.radii.x, blob.radii.y, blob.radii.z});
    return size < 0.06f ? 2 : size < 0.17f ? 3 : 4;
}

}  // namespace

Canvas PaintSwatches() {
    return {kStripes * kStripeWidth, kStripeHeight, [](Point p) {
                const std::size_t stripe = std::min(static_cast<std::size_t>(p.x / kStripeWidth), kPaints.size() - 1);
                return Shaded(kPaints[stripe], Mix(1.0f, 0.8f, SmoothStep(0.35f, 1, p.y / kStripeHeight)));
            }};
}

Blob Blob::Mirrored() const {
    return {Times(centre, {-1, 1, 1}), radii, squareness, taper, Times(angles, {1, -1, -1})};
}

Sculptor::Sculptor(ModelBuilder& model, MeshBuilder& mesh)
    : mesh_(mesh), material_(model.AddMaterial({1, 1, 1}, model.AddTexture(kSwatchTexture))) {}

void Sculptor::Add(Swatch swatch, const Blob& blob, const Skinning& skinning) {
    for (const Vec3& side : kSides) {
        mesh_.AddSurface(material_, DivisionsOf(blob), DivisionsOf(blob), [&](float s, float t) {
            MeshVertex vertex = BlobVertex(swatch, blob, OnCube(side, s, t));
            if (skinning) vertex.bones = skinning(vertex.position);
            return vertex;
        });
    }
}

void Sculptor::AddBlock(Swatch swatch, const Vec3& centre, const Vec3& halfSize) {
    for (const Vec3& side : kSides) {
        mesh_.AddSurface(material_, 1, 1, [&](float s, float t) {
            const Vec3 corner = OnCube(side, s, t);
            return Painted(swatch, centre + Times(corner, halfSize), side, corner.y);
        });
    }
}

void Sculptor::AddPanel(Swatch swatch, const std::array<Vec3, 4>& corners) {
    const auto at = [&](std::size_t i) { return Painted(swatch, corners[i], {}, 1); };
    mesh_.AddQuad(material_, at(0), at(1), at(2), at(3));
}

}  // namespace content
