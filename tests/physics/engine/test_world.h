#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "physics/engine/zyn_environment.h"
#include "physics/surface/convex_surface.h"

inline constexpr float kDt = ZynEnvironment::kDefaultTimeStep;
inline constexpr float kGravity = 9.81f;

/// The same numbers with every compiler and standard library.
class TestRandom {
public:
    explicit TestRandom(std::uint64_t seed) : state_(seed) {}

    int Below(int limit) { return static_cast<int>(Next() % static_cast<std::uint32_t>(limit)); }
    float Between(float low, float high) { return low + (high - low) * static_cast<float>(Next() >> 8) * 0x1p-24f; }
    Vec3 InCube(float half) { return {Between(-half, half), Between(-half, half), Between(-half, half)}; }
    PhysQuat Orientation() { return QuatNormalize({Between(-1, 1), Between(-1, 1), Between(-1, 1), Between(-1, 1)}); }

private:
    std::uint32_t Next() {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::uint32_t>(state_ >> 32);
    }

    std::uint64_t state_;
};

PhysQuat Turn(const Vec3& axis, float angle);

/// Boxes of one size around the given centres.
ConvexSurface BoxSurface(const Vec3& halfSides, const std::vector<Vec3>& centers = {Vec3{}});

/// A world that owns its objects. Down is +y, and the top of the floor is y = 0.
class TestWorld {
public:
    explicit TestWorld(float gravity = kGravity) { env.World().SetGravity({0, gravity, 0}); }

    PhysObject& AddSphere(const Vec3& position, float radius = 0.5f, bool hasBody = true);
    PhysObject& AddBox(const Vec3& position, const Vec3& sides, bool hasBody = true);
    PhysObject& AddConvex(const Vec3& position, ConvexSurface surface, bool hasBody = true);
    PhysObject& AddCube(const Vec3& position) { return AddConvex(position, BoxSurface({0.5f, 0.5f, 0.5f})); }
    PhysObject& AddFloor(float halfWidth = 20.0f);
    /// A unit mass of unit inertia that collides with nothing.
    ZynBody& AddGhost(const Vec3& position, const PhysQuat& orientation = {});
    void Destroy(const PhysObject& object);

    void Step(int count = 1);

    ZynEnvironment env;

private:
    PhysObject& Keep(std::unique_ptr<PhysObject> object, const Vec3& position);

    std::deque<ConvexSurface> surfaces_;
    std::vector<std::unique_ptr<PhysObject>> objects_;
};
