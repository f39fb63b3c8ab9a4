#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/util/array_base.h"
#include "core/util/phys_pool.h"
#include "physics/engine/support/chain.h"
#include "physics/engine/support/rotation.h"

class ContactPairItem;
class PhysObject;
class PhysProfiler;
class ZynBody;
class ZynEnvironment;
class ZynSpace;

enum class GeomClass : int { Sphere = 0, Box = 1, Capsule = 2, Plane = 3, Convex = 4 };
inline constexpr int kGeomClassCount = 5;

/// A box along the world axes.
struct GeomBounds {
    Vec3 min{};
    Vec3 max{};

    static GeomBounds Around(const Vec3& center, const Vec3& halfSize) {
        return {center - halfSize, center + halfSize};
    }

    /// Touching counts.
    bool Overlaps(const GeomBounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
};

/// What a space keeps about one geom. It lasts as long as the geom, in the space or not.
class SpaceGeomData {
public:
    virtual ~SpaceGeomData() = default;
};

/// One collision shape in the world. Made and destroyed through `ZynSpace`.
///
/// It follows its body's `NextPose`, or else the pose of a static owner, or else stays where it was left. Offsets
/// place it within that frame; with nothing to follow, they alone place it in the world.
class ZynGeom : public PoolObject<PoolTag::Geom>, public ChainLink<ZynGeom> {
public:
    virtual ~ZynGeom();

    virtual GeomClass GetClass() const = 0;
    /// Of a sphere about `Position` that holds the shape. 0 for classes that keep none.
    virtual float BoundingRadius() const { return 0.0f; }
    /// Lets a shape rule out a box that its own box overlaps. None does.
    virtual bool RejectsBounds(const GeomBounds& /*bounds*/) const { return false; }

    const PhysTransform& Transform() const { return transform_; }
    const Vec3& Position() const { return transform_.position; }
    const Mat3& Rotation() const { return transform_.rotation; }

    void SetBody(ZynBody* body);
    ZynBody* Body() const { return body_; }
    void SetOwner(PhysObject* owner);
    PhysObject* Owner() const { return owner_; }
    void SetEnvironment(ZynEnvironment& environment) { environment_ = &environment; }
    ZynEnvironment* Environment() const { return environment_; }
    PhysProfiler* Profiler() const;

    void SetOffsetPosition(const Vec3& offset);
    void SetOffsetRotation(const PhysQuat& offset);
    const std::optional<Vec3>& OffsetPosition() const { return offsetPosition_; }
    void SetScale(const Vec3& scale);
    const Vec3& Scale() const { return scale_; }

    /// Takes the pose anew from what the geom follows, and tells the space.
    void UpdatePose();
    /// Recomputes `Bounds` if pose or scale has changed since.
    void UpdateBounds();
    const GeomBounds& Bounds() const { return bounds_; }
    /// Whether the geom was made or moved since the last collision pass.
    bool HasMoved() const { return moved_; }

    /// Needs an environment. Does nothing if the geom is in a space.
    ZynSpace* AddToWorldSpace();
    void RemoveFromSpace();
    ZynSpace* Space() const { return space_; }
    SpaceGeomData* SpaceData() const { return spaceData_.get(); }
    std::uint32_t Serial() const { return serial_; }

    // Two geoms pass through each other if the category of one shares a bit with the ignore bits of the other.
    std::uint32_t category = 0;
    std::uint32_t ignore = 0;

protected:
    ZynGeom() = default;

    virtual GeomBounds ComputeBounds() const = 0;
    virtual void ScaleChanged() {}

private:
    friend class ContactPairList;
    friend class ZynSpace;

    void MarkMoved();

    PhysTransform transform_;
    GeomBounds bounds_;
    bool placementChanged_ = true;  ///< The space has yet to file the geom anew.
    bool boundsStale_ = true;
    bool moved_ = true;
    std::uint32_t serial_ = 0;

    ZynBody* body_ = nullptr;
    PhysObject* owner_ = nullptr;
    ZynEnvironment* environment_ = nullptr;
    ZynSpace* space_ = nullptr;
    std::unique_ptr<SpaceGeomData> spaceData_;
    ArrayBase<ContactPairItem*> pairs_;  ///< Those that name this geom. For looking up only: the order means nothing.

    PhysTransform freeFrame_;  ///< Followed when there is nothing else to follow.
    std::optional<Vec3> offsetPosition_;
    std::optional<PhysQuat> offsetRotation_;
    Vec3 scale_{1.0f, 1.0f, 1.0f};
};
