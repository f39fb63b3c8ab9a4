#include "content/world/arena/scenery.h"

#include "content/world/arena/textures.h"
#include "content/world/modelling/sculptor.h"
#include "content/world/modelling/solids.h"
#include "core/util/det_math.h"
#include "core/util/geometry.h"

// Fog and the flashes' light are worked out at the vertices, so large surfaces are divided.

namespace content {
namespace {

constexpr Vec3 kUp{0, 1, 0};
constexpr float kFloorTextureSize = 4;
constexpr float kPanelWidth = 4;
/// Low, to leave the sky in view. What holds things in goes on unseen above it.
constexpr float kWallHeight = 2.6f;
constexpr float kWallThickness = 0.8f;
constexpr Vec3 kPaintLift{0, 0.008f, 0};

Vec3 Absolute(const Vec3& v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

void PaintRing(Sculptor& paint, Swatch swatch, const Vec3& centre, float inner, float outer, int segments) {
    const auto at = [&](int segment, float radius) {
        const float angle = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
        return centre + kPaintLift + Vec3{det::Sin(angle), 0, det::Cos(angle)} * radius;
    };
    for (int i = 0; i < segments; ++i)
        paint.AddPanel(swatch, {at(i, outer), at(i + 1, outer), at(i + 1, inner), at(i, inner)});
}

/// Dashes 2 long, one every 3 units.
void PaintDashes(Sculptor& paint, Swatch swatch, const Vec3& start, const Vec3& along, int count) {
    const Vec3 right = Cross(kUp, along) * 0.12f;
    for (int i = 0; i < count; ++i) {
        const Vec3 from = start + kPaintLift + along * static_cast<float>(3 * i), to = from + along * 2;
        paint.AddPanel(swatch, {from - right, to - right, to + right, from + right});
    }
}

void PaintMarkings(Sculptor& paint) {
    PaintRing(paint, Swatch::Orange, {}, 0, 0.7f, 24);
    PaintRing(paint, Swatch::White, {}, 0.7f, 1.5f, 24);
    PaintRing(paint, Swatch::Teal, {}, 1.5f, 2.1f, 24);
    PaintRing(paint, Swatch::Teal, {}, 10.6f, 11.1f, 64);
    PaintRing(paint, Swatch::White, {}, 11.3f, 11.45f, 64);
    for (const float x : {-5.0f, 0.0f, 5.0f}) {
        for (const float z : {-5.0f, 0.0f, 5.0f}) {
            if (x != 0 || z != 0) PaintRing(paint, Swatch::White, {x, 0, z}, 0.8f, 0.95f, 24);
        }
    }
    for (const Vec3& totem : kTotemSpots) {
        const Vec3 outwards = Normalized(totem);
        PaintDashes(paint, Swatch::Orange, outwards * 12, outwards, static_cast<int>((Length(totem) - 12) / 3));
    }
}

void AddPylon(Sculptor& sculptor, const Vec3& foot, const Vec3& along, Swatch flag) {
    sculptor.AddBlock(Swatch::White, foot + kUp * 1.9f, {0.5f, 1.9f, 0.5f});
    sculptor.AddBlock(Swatch::Teal, foot + kUp * 3.95f, {0.62f, 0.15f, 0.62f});
    sculptor.AddBlock(Swatch::White, foot + kUp * 5.6f, {0.06f, 1.5f, 0.06f});
    const Vec3 top = foot + kUp * 7, bottom = foot + kUp * 5.8f, tip = foot + kUp * 6.3f + along * 2.2f;
    sculptor.AddPanel(flag, {top, tip, bottom, bottom});
    sculptor.AddPanel(flag, {bottom, tip, top, top});
}

}  // namespace

float DistanceToWall(const Vec3& axis) {
    return axis.x != 0 ? kArenaHalfWidth : kArenaHalfDepth;
}

Bytes FloorModel() {
    constexpr int kDivisions = 20;
    SimpleModel floor;
    floor.mesh.AddSurface(floor.Textured(texture::kFloor), kDivisions, kDivisions, [](float s, float t) {
        const Vec3 place = kArenaMiddle + Vec3{kArenaHalfWidth * (2 * s - 1), 0, kArenaHalfDepth * (1 - 2 * t)};
        return MeshVertex{place, kUp, place.x / kFloorTextureSize, -place.z / kFloorTextureSize};
    });
    Sculptor paint(floor.model, floor.mesh);
    PaintMarkings(paint);
    return floor.model.Write();
}

Bytes WallModel(const Vec3& outwards) {
    const Vec3 along = Cross(kUp, outwards);
    const float halfLength = DistanceToWall(along);
    const Vec3 middle = kArenaMiddle + outwards * DistanceToWall(outwards);
    const float panels = 2 * halfLength / kPanelWidth;

    SimpleModel wall;
    wall.mesh.AddSurface(wall.Textured(texture::kWall), static_cast<int>(panels), 1, [&](float s, float t) {
        const Vec3 place = middle + along * (halfLength * (2 * s - 1)) + kUp * (kWallHeight * (1 - t));
        return MeshVertex{place, -outwards, s * panels, Mix(0.02f, 0.98f, t)};
    });

    Sculptor sculptor(wall.model, wall.mesh);
    const Vec3 ridge = middle + outwards * (kWallThickness / 2);
    for (float offset = kPanelWidth / 2 - halfLength; offset < halfLength; offset += kPanelWidth) {
        sculptor.AddBlock(Swatch::Slate, ridge + along * offset + kUp * (kWallHeight + 0.08f),
                          Absolute(along * (kPanelWidth / 2) + outwards * (kWallThickness / 2 + 0.05f) + kUp * 0.08f));
    }
    constexpr int kPylons = 5;
    for (int i = 0; i < kPylons; ++i) {
        const float offset = halfLength * (2 * static_cast<float>(i) / kPylons - 1);
        AddPylon(sculptor, ridge + along * offset, along, i % 2 ? Swatch::Teal : Swatch::Orange);
    }
    // The fog darkens what is far away, and two of the walls face away from the sun.
    for (AgMaterialRecord& material : wall.model.Records().materials) material.emissive.value = 0.35f;
    return wall.model.Write();
}

std::vector<Block> TotemStand(const Vec3& spot) {
    constexpr float kSideHalfThickness = 0.25f;
    constexpr float kSideHeight = kWallHeight;
    const Vec3 outwards = std::abs(spot.x) > std::abs(spot.z) ? Vec3{spot.x > 0 ? 1.0f : -1.0f, 0, 0}
                                                              : Vec3{0, 0, spot.z > 0 ? 1.0f : -1.0f};
    const Vec3 along = Cross(kUp, outwards);
    const Vec3 sideSize = Absolute(along * kSideHalfThickness + outwards * kPlinthHalfWidth) + kUp * (kSideHeight / 2);
    std::vector<Block> stand{
        {spot + kUp * (kPlinthHeight / 2), {kPlinthHalfWidth, kPlinthHeight / 2, kPlinthHalfWidth}}};
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 offset = along * (side * (kPlinthHalfWidth - kSideHalfThickness)) + kUp * (kSideHeight / 2);
        stand.push_back({spot + offset, sideSize});
    }
    return stand;
}

Bytes StandModel(const Block& block) {
    constexpr float kRim = 0.1f;
    const Vec3 rim{0, kRim / 2, 0};
    SimpleModel stand;
    Sculptor sculptor(stand.model, stand.mesh);
    sculptor.AddBlock(Swatch::Slate, block.centre - rim, block.halfSize - rim);
    sculptor.AddBlock(Swatch::Teal, block.centre + kUp * block.halfSize.y - rim,
                      {block.halfSize.x, kRim / 2, block.halfSize.z});
    return stand.model.Write();
}

}  // namespace content
