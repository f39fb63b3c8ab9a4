#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/util/array_base.h"
#include "core/util/phys_pool.h"
#include "physics/engine/bodies/zyn_body.h"
#include "physics/engine/contacts/collision_listener.h"
#include "physics/engine/contacts/contact_result.h"
#include "physics/engine/support/rotation.h"

class SimplexElement;
class ZynEnvironment;
class ZynGeom;
struct ConvexSurface;
struct JOR_ZYN_REALOBJECT;

enum class PhysObjectKind : int { Sphere = 1, Box = 2, Convex = 5 };

/// How a surface meets others. A contact takes the mean of the two frictions and the product of the two bounces.
struct PhysMaterial {
    /// Not a coefficient: the deceleration that one contact point can cause along each of its two tangents.
    float friction = 5.5f;
    /// The share of the approach speed that is given back.
    float bounce = 0.5f;
};

/// What the game puts into a world: a rigid body, or none for static scenery, with the geoms that give it its shape.
///
/// Made by `ZynEnvironment`. All poses are in the physics frame. What needs a body does nothing without one.
class PhysObject final : public PoolObject<PoolTag::Object> {
public:
    /// Has no shape until one of the `Build` functions gives it one.
    PhysObject(ZynEnvironment& environment, PhysObjectKind kind, bool hasBody);
    ~PhysObject();
    PhysObject(const PhysObject&) = delete;
    PhysObject& operator=(const PhysObject&) = delete;

    PhysObjectKind GetKind() const { return kind_; }
    ZynEnvironment& Environment() const { return environment_; }
    bool HasBody() const { return body_ != nullptr; }
    ZynBody* Body() const { return body_; }

    // Shape. Each `Build` replaces the geoms and sets the base inertia.
    void BuildSphere(float radius);
    void BuildBox(const Vec3& sides);
    /// One geom for each piece. Null only clears.
    void BuildConvex(const ConvexSurface* surface);
    void ClearGeoms();
    const ArrayBase<ZynGeom*>& Geoms() const { return geoms_; }
    /// Spheres take only the x component and boxes none.
    void SetScale(const Vec3& scale);
    const Vec3& GetScale() const { return scale_; }
    /// Of a sphere about the origin that holds all sphere and convex geoms. Boxes count as points.
    float GetBoundingRadius() const;

    // Mass. The body's inertia is base inertia x inertia scale x mass.
    void SetMass(float mass);
    void SetBaseInertia(const Vec3& inertia);
    void SetInertiaScale(const Vec3& scale);
    void UpdateInertia();

    // Pose. Setting it wakes the body and ends its contacts; the getters answer for the start of the latest step.
    void SetPosition(const Vec3& position);
    void SetRotation(const Mat3& rotation);
    const Vec3& GetPosition() const { return body_ ? body_->Pose().position : stored_.position; }
    const Mat3& GetRotation() const { return body_ ? body_->Pose().rotation : stored_.rotation; }
    /// The pose at a world time within the latest step, with the draw offsets.
    PhysTransform GetInterpolatedTransform(float time) const;
    /// The pose to draw at now.
    PhysTransform GetDrawTransform() const;

    // Freezing puts the body's whole group to sleep with the next step.
    bool IsFrozen() const;
    void Freeze();
    void Thaw();
    void SetFrozen(bool frozen) { frozen ? Freeze() : Thaw(); }

    // Only geoms that are in the world's space collide. New ones are.
    void AddGeomsToSpace();
    void RemoveGeomsFromSpace();
    void SetInSpace(bool inSpace) { inSpace ? AddGeomsToSpace() : RemoveGeomsFromSpace(); }
    bool IsInSpace() const;
    /// Two geoms pass through each other if the category of one shares a bit with the ignore bits of the other.
    void SetGeomCategory(std::uint32_t bits);
    void SetGeomIgnoreBits(std::uint32_t bits);

    /// Everything that the object's geoms touch right now, with this object as side 1 of each result. Changes nothing
    /// that a step depends on. The results last until the next call on any object.
    std::span<const ContactResult> CollectContacts();

    PhysMaterial material;

    // Listeners are not owned. `listener` is told first.
    ZynListenerCollision* listener = nullptr;
    ArrayBase<ZynListenerCollision*> listeners;

    // Shift and turn only what is drawn, in body axes.
    std::optional<Vec3> drawOffsetPosition;
    std::optional<PhysQuat> drawOffsetRotation;

    // For the layers above. The engine neither reads nor frees them.
    JOR_ZYN_REALOBJECT* record = nullptr;
    SimplexElement* userData = nullptr;

private:
    void AdoptGeom(ZynGeom& geom);
    void PoseChanged();

    ZynEnvironment& environment_;
    PhysObjectKind kind_;
    ZynBody* body_ = nullptr;
    ArrayBase<ZynGeom*> geoms_;
    PhysTransform stored_;  ///< The pose of an object without a body.
    Vec3 scale_{1.0f, 1.0f, 1.0f};
    Vec3 baseInertia_{1.0f, 1.0f, 1.0f};
    Vec3 inertiaScale_{1.0f, 1.0f, 1.0f};
};
