#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "physics/engine/controllers/pose_controller.h"
#include "physics/engine/phys_object.h"
#include "physics/scene/elements/engine_handles.h"
#include "physics/scene/elements/placeable_element.h"
#include "physics/scene/picking.h"

struct AgModel;
class ContactTracker;
class HitEffectListener;
class MeshElement;
class Motion;
class MotionSet;
class SfxElement;

/// With any other value a simplex has no physics object.
enum class ShapeKind : std::uint32_t { None = 0, Sphere = 1, Box = 2, Convex = 5 };

struct SimplexShape {
    /// Gives the model, and a convex shape its surface.
    MeshElement* mesh = nullptr;
    ShapeKind kind = ShapeKind::Convex;
    /// Whether it gets a body.
    bool dynamic = false;
    Vec3 boxExtents;
    float radius = 0.0f;
};

/// One rigid piece of a scene: a physics object, a model drawn at its pose, or both.
class SimplexElement final : public PlaceableElement {
public:
    static constexpr ElementKind kKind = ElementKind::Simplex;
    static constexpr int kNoMotion = -1;

    SimplexElement();
    ~SimplexElement() override;

    /// The simplex that owns a physics object or a body; null for null, and for one that no simplex made.
    static SimplexElement* Of(const PhysObject* object);
    static SimplexElement* Of(const ZynBody* body);

    ElementKind GetKind() const override { return kKind; }

    /// Once, on a new simplex. Without a world it gets no physics object.
    void BuildFromShape(const SimplexShape& shape, ZynEnvironment* world);

    /// The step: the node follows the pose, and the model, or through a motion controller the body, its animation.
    void Update(float dt);
    void SyncNode();

    // Physics

    PhysObject* GetPhysObject() const override { return physObject_.get(); }
    /// Null for a static simplex and for one without physics.
    ZynBody* GetBody() const { return physObject_ ? physObject_->Body() : nullptr; }
    MeshElement* GetCollisionMesh() const { return shape_.mesh; }
    /// As it was built, before any scale.
    const SimplexShape& GetShape() const { return shape_; }

    /// Scales shape, model and offset; a sphere takes x for all three axes. Nothing only forgets that there is a scale.
    void SetScale(const std::optional<Vec3>& scale);
    const Vec3& GetScale() const { return scale_; }
    bool HasScale() const { return hasScale_; }

    /// Per unit mass. Zero or nothing goes back to the inertia of the collision mesh's surface.
    void SetInertia(const std::optional<Vec3>& inertia);
    const std::optional<Vec3>& GetInertia() const { return inertia_; }

    // Model

    AgModel* GetModel() const { return model_; }
    MeshElement* GetDisplayMesh() const { return displayMesh_; }
    /// Null leaves the simplex without a model.
    void SetDisplayMesh(MeshElement* mesh);
    /// Shows or hides the model. The physics is not affected.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }

    /// The point of the model that lies at the body's origin, in the physics frame.
    void SetOffset(const Vec3& offset) { offset_ = offset; }
    void SetModelScale(const Vec3& scale) { modelScale_ = scale; }

    /// Tests a segment, in the render frame, against the boxes of the model. Only a moving simplex can be hit.
    std::optional<RayHit> RayTest(const Vec3& start, const Vec3& end) const;

    // Animation (simplex_animation.cpp)

    void SetMotionSet(MotionSet* set) { motionSet_ = set; }
    MotionSet* GetMotionSet() const { return motionSet_; }
    /// An index outside the set, or the current one, changes nothing. The frame runs on.
    void SelectMotion(int index);
    int GetCurrentMotionIndex() const { return currentMotion_; }
    /// It belongs to the set, and so to every simplex that plays it.
    Motion* GetCurrentMotion() const;

    /// Advances the frame and poses the model. `atPoseCopy` poses every bone anew and carries it to the pose copy.
    void Animate(float dt, bool atPoseCopy);
    /// Poses the model at `frame` without touching `animationFrame`.
    void ShowFrame(float frame);
    /// The last frame of the model's own animation.
    float GetModelFrameCount() const;

    /// From now on the body is pulled along by the animation of the model's first bone, played from where the
    /// simplex was last placed.
    void CreateMotionController();
    PoseController* GetMotionController() const { return motionController_.get(); }

    /// In frames. It grows without end while a motion that does not loop is playing.
    float animationFrame = 0.0f;
    float animationSpeed = 1.0f;

    // Contacts. Both need a physics object.

    void SetContactTracking(bool on);
    const ContactTracker* GetContactTracker() const { return contactTracker_.get(); }
    void SetHitEffect(const SfxElement* effect);
    const SfxElement* GetHitEffect() const { return hitEffect_; }

private:
    void CreatePhysObject(ZynEnvironment& world);
    void WrapFrame();
    void StepMotionController(float dt);

    SimplexShape shape_{.kind = ShapeKind::None};
    MeshElement* displayMesh_ = nullptr;
    AgModel* model_ = nullptr;
    bool enabled_ = true;
    Vec3 offset_;
    Vec3 modelScale_{1.0f, 1.0f, 1.0f};
    Vec3 scale_{1.0f, 1.0f, 1.0f};
    bool hasScale_ = false;
    std::optional<Vec3> inertia_;
    MotionSet* motionSet_ = nullptr;
    int currentMotion_ = kNoMotion;
    const SfxElement* hitEffect_ = nullptr;

    // The last three use the first, and are destroyed before it.
    std::unique_ptr<PhysObject> physObject_;
    WorldHandle<PoseController> motionController_;
    std::unique_ptr<ContactTracker> contactTracker_;
    std::unique_ptr<HitEffectListener> hitEffectListener_;
};
