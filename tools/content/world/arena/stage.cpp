#include "content/world/arena/stage.h"

#include "content/world/arena/effects.h"
#include "content/world/arena/scenery.h"
#include "content/world/arena/textures.h"
#include "content/world/modelling/solids.h"
#include "core/util/format.h"

namespace content {
namespace {

constexpr Vec3 kUp{0, 1, 0};
constexpr Vec3 kOutwards[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};

/// Nothing may cross half of a slab in one step, or it leaves by the far side.
constexpr float kSlabHalfThickness = 3;
constexpr float kBarrierHalfHeight = 25;
constexpr float kGroundFriction = 6;

constexpr float kBallRadius = 0.4f;
/// Around the players' start points, and a few further out. The first is within a lone player's reach from the start,
/// and just clear of the figure in the picture.
constexpr Vec3 kBallSpots[] = {{1, 0, 10},   {-3.5f, 0, 1.5f}, {3.5f, 0, 8.5f}, {-6, 0, 9},
                               {9, 0, 2},    {-9, 0, -2},      {6, 0, -8.5f},   {-2, 0, -9.5f},
                               {13, 0, -17}, {-13, 0, -19},    {15, 0, 13},     {-15, 0, 12}};

constexpr float kCrateHalfSize = 0.4f;
constexpr Vec3 kCrateSpots[] = {{9, 0, 19}, {10.2f, 0, 19.4f}, {-10, 0, 20}, {-21, 0, -14}, {21, 0, -16}};

constexpr Vec3 kTotemHalfSize{0.8f, 0.9f, 0.8f};

/// A static box that shows `scenery`, a model in the world's coordinates. "jimen" in its name makes it take shadows.
ZwsIndex AddSlab(ZwsWriter& file, const Vec3& centre, const Vec3& halfSize, Bytes scenery, float bounce) {
    ZwsMesh box = BoxMesh(halfSize);
    box.offset = ToPhysics(centre);
    return file.Add(ZwsSimplex{.name = "jimen",
                               .collisionMesh = file.Add(box),
                               .displayMesh = file.Add(ZwsMesh{.model = std::move(scenery)}),
                               .position = ToPhysics(centre),
                               .friction = kGroundFriction,
                               .bounce = bounce});
}

void AddGround(ZwsWriter& file) {
    const Vec3 extent{kArenaHalfWidth + 2 * kSlabHalfThickness, 0, kArenaHalfDepth + 2 * kSlabHalfThickness};
    ZwsObject ground{.name = "ground*fixed*"};
    ground.simplexes.push_back(
        AddSlab(file, kArenaMiddle - kUp * kSlabHalfThickness, extent + kUp * kSlabHalfThickness, FloorModel(), 0.7f));
    for (const Vec3& outwards : kOutwards) {
        const Vec3 centre = kArenaMiddle + outwards * (DistanceToWall(outwards) + kSlabHalfThickness) +
                            kUp * (kBarrierHalfHeight - kSlabHalfThickness);
        const Vec3 halfSize{outwards.x != 0 ? kSlabHalfThickness : extent.x, kBarrierHalfHeight,
                            outwards.z != 0 ? kSlabHalfThickness : extent.z};
        ground.simplexes.push_back(AddSlab(file, centre, halfSize, WallModel(outwards), 0.5f));
    }
    // Reaching down through the floor slab, so that nothing crosses the middle of one in a step.
    for (const Vec3& spot : kTotemSpots) {
        for (const Block& block : TotemStand(spot)) {
            ground.simplexes.push_back(AddSlab(file, block.centre - kUp * kSlabHalfThickness,
                                               block.halfSize + kUp * kSlabHalfThickness, StandModel(block), 0.5f));
        }
    }
    file.Add(ground);
}

/// An object of one body that rests on the floor at `spot`.
void AddLoose(ZwsWriter& file, std::string name, ZwsSimplex body, const Vec3& spot, float halfHeight) {
    body.displayMesh = body.collisionMesh;
    body.position = ToPhysics(spot + kUp * halfHeight);
    file.Add(ZwsObject{.name = std::move(name), .simplexes = {file.Add(body)}});
}

ZwsIndex AddTexturedBox(ZwsWriter& file, const char* texture, const Vec3& halfSize) {
    SimpleModel box;
    box.mesh.AddBox(box.Textured(texture), {}, halfSize);
    return file.Add(SolidMesh(box.model));
}

void AddBalls(ZwsWriter& file, ZwsIndex thump) {
    SimpleModel sphere;
    sphere.mesh.AddEllipsoid(sphere.Textured(texture::kBall), {}, {kBallRadius, kBallRadius, kBallRadius}, 20);
    const ZwsSimplex ball{.name = "ball",
                          .shape = ZwsShape::Sphere,
                          .mass = 0.8f,
                          .collisionMesh = file.Add(ZwsMesh{.model = sphere.model.Write()}),
                          .radius = kBallRadius,
                          .friction = 6.0f,
                          .bounce = 0.7f,
                          .inertia = EvenInertia(0.4f * kBallRadius * kBallRadius),
                          .hitEffect = thump};
    for (const Vec3& spot : kBallSpots) AddLoose(file, "ball", ball, spot, kBallRadius);
}

void AddCrates(ZwsWriter& file, ZwsIndex thump) {
    const ZwsSimplex crate{
        .name = "crate",
        .mass = 1.5f,
        .collisionMesh = AddTexturedBox(file, texture::kCrate, {kCrateHalfSize, kCrateHalfSize, kCrateHalfSize}),
        .friction = 1.0f,
        .bounce = 0.2f,
        .hitEffect = thump};
    for (const Vec3& spot : kCrateSpots) AddLoose(file, "crate", crate, spot, kCrateHalfSize);
}

/// The object's name says where its monster appears: it drops in beside the totem, off the plinth.
void AddTotems(ZwsWriter& file) {
    const ZwsSimplex totem{.name = "totem",
                           .mass = 20.0f,
                           .collisionMesh = AddTexturedBox(file, texture::kTotem, kTotemHalfSize),
                           .friction = 6.0f,
                           .bounce = 0.3f};
    for (const Vec3& spot : kTotemSpots) {
        const Vec3 lair = ToPhysics(spot + Cross(kUp, Normalized(spot)) * (kPlinthHalfWidth + 2) + kUp * 2.5f);
        AddLoose(file, Format("totem*fixed* *monster(%.1f,%.1f,%.1f)*", lair.x, lair.y, lair.z), totem,
                 spot + kUp * kPlinthHeight, kTotemHalfSize.y);
    }
}

}  // namespace

Bytes MakeStage() {
    ZwsWriter file;
    AddGround(file);
    const ZwsIndex thump = AddThump(file, 170);
    AddBalls(file, thump);
    AddCrates(file, thump);
    AddTotems(file);
    return file.Finish();
}

}  // namespace content
