#include "physics/engine/test_world.h"

#include <utility>

#include "core/util/det_math.h"

PhysQuat Turn(const Vec3& axis, float angle) {
    const Vec3 v = Normalized(axis) * det::Sin(0.5f * angle);
    return {det::Cos(0.5f * angle), v.x, v.y, v.z};
}

ConvexSurface BoxSurface(const Vec3& halfSides, const std::vector<Vec3>& centers) {
    ConvexPiece piece;
    for (int i = 0; i < 8; ++i) {
        piece.vertices.push_back(Times({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f}, halfSides));
    }
    constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& [a, b, c, d] : kFaces) piece.triangles.insert(piece.triangles.end(), {{a, b, c}, {a, c, d}});

    ConvexSurface surface;
    for (const Vec3& center : centers) surface.pieces.emplace_back(piece).center = center;
    const Vec3 squared = Times(halfSides, halfSides);
    surface.inertia = Vec3{squared.y + squared.z, squared.x + squared.z, squared.x + squared.y} / 3.0f;
    ComputeSurfaceBounds(surface);
    return surface;
}

PhysObject& TestWorld::Keep(std::unique_ptr<PhysObject> object, const Vec3& position) {
    object->SetPosition(position);
    return *objects_.emplace_back(std::move(object));
}

PhysObject& TestWorld::AddSphere(const Vec3& position, float radius, bool hasBody) {
    return Keep(env.CreateSphereObject(hasBody, radius), position);
}

PhysObject& TestWorld::AddBox(const Vec3& position, const Vec3& sides, bool hasBody) {
    return Keep(env.CreateBoxObject(hasBody, sides), position);
}

PhysObject& TestWorld::AddConvex(const Vec3& position, ConvexSurface surface, bool hasBody) {
    return Keep(env.CreateConvexObject(hasBody, &surfaces_.emplace_back(std::move(surface))), position);
}

PhysObject& TestWorld::AddFloor(float halfWidth) {
    return AddConvex({0, 2, 0}, BoxSurface({halfWidth, 2, halfWidth}), false);
}

ZynBody& TestWorld::AddGhost(const Vec3& position, const PhysQuat& orientation) {
    PhysObject& object = AddSphere(position);
    object.RemoveGeomsFromSpace();
    object.SetBaseInertia({1, 1, 1});
    object.Body()->SetQuaternion(orientation);
    return *object.Body();
}

void TestWorld::Destroy(const PhysObject& object) {
    std::erase_if(objects_, [&](const auto& kept) { return kept.get() == &object; });
}

void TestWorld::Step(int count) {
    for (int i = 0; i < count; ++i) env.Advance(kDt);
}
