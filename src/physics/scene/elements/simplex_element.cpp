#include "physics/scene/elements/simplex_element.h"

#include "physics/engine/zyn_environment.h"
#include "physics/scene/effects/contact_tracker.h"
#include "physics/scene/effects/hit_effect_listener.h"
#include "physics/scene/items/mesh_element.h"
#include "renderer/objects/factory.h"

namespace {

constexpr std::uint32_t kDrawFlagDisabled = 1;

}  // namespace

SimplexElement::SimplexElement() = default;

// The model goes with the node that it is attached to.
SimplexElement::~SimplexElement() {
    // The listeners of other objects are told as the contacts end, and must not find their way here.
    if (physObject_) physObject_->userData = nullptr;
}

SimplexElement* SimplexElement::Of(const PhysObject* object) {
    return object ? object->userData : nullptr;
}

SimplexElement* SimplexElement::Of(const ZynBody* body) {
    return body ? Of(body->Owner()) : nullptr;
}

void SimplexElement::BuildFromShape(const SimplexShape& shape, ZynEnvironment* world) {
    shape_ = shape;
    SetDisplayMesh(shape.mesh);
    if (shape.mesh) offset_ = shape.mesh->offset;
    if (world) CreatePhysObject(*world);
}

void SimplexElement::CreatePhysObject(ZynEnvironment& world) {
    const ConvexSurface* const surface = shape_.mesh ? shape_.mesh->surface.get() : nullptr;
    switch (shape_.kind) {
        case ShapeKind::Sphere: physObject_ = world.CreateSphereObject(shape_.dynamic, shape_.radius); break;
        case ShapeKind::Box: physObject_ = world.CreateBoxObject(shape_.dynamic, shape_.boxExtents); break;
        case ShapeKind::Convex:
            if (surface) physObject_ = world.CreateConvexObject(shape_.dynamic, surface);
            break;
        case ShapeKind::None: break;
    }
    if (physObject_) physObject_->userData = this;
}

void SimplexElement::Update(float dt) {
    SyncNode();
    if (!physObject_) {
        Animate(dt, /*atPoseCopy=*/false);
    } else if (motionController_) {
        StepMotionController(dt);
    }
}

void SimplexElement::SyncNode() {
    TakeDrawPose();
    Mat4 modelToBody = Mat4::Scaling(modelScale_);
    modelToBody[3] = Vec4::From(PhysToRenderPosition(-offset_), 1.0f);
    GetNode()->local = modelToBody * PhysPoseToRenderMatrix(GetPose());
    GetNode()->dirty = true;
}

void SimplexElement::SetScale(const std::optional<Vec3>& scale) {
    hasScale_ = false;
    if (!scale) return;

    const bool isSphere = physObject_ && physObject_->GetKind() == PhysObjectKind::Sphere;
    scale_ = isSphere ? kUnitScale * scale->x : *scale;
    hasScale_ = scale_ != kUnitScale;
    if (physObject_) physObject_->SetScale(scale_);
    modelScale_ = Times(displayMesh_ ? displayMesh_->scale : kUnitScale, scale_);
    offset_ = Times(shape_.mesh ? shape_.mesh->offset : Vec3{}, scale_);
}

void SimplexElement::SetInertia(const std::optional<Vec3>& inertia) {
    inertia_ = inertia == Vec3{} ? std::nullopt : inertia;
    if (inertia_) {
        if (physObject_) physObject_->SetBaseInertia(*inertia_);
    } else if (GetBody() && shape_.mesh && shape_.mesh->surface) {
        physObject_->SetBaseInertia(shape_.mesh->surface->inertia);
    }
}

void SimplexElement::SetDisplayMesh(MeshElement* mesh) {
    agDestroyModelObject(model_);
    displayMesh_ = mesh;
    if (mesh) {
        model_ = agCreateModelObject(mesh->GetMeshSet());
        modelScale_ = mesh->scale;
    }
    if (model_) {
        model_->shadowKind = AgShadowKind::Volume;
        agAttachToNode(GetNode(), model_);
        SetEnabled(enabled_);
    }
    if (hasScale_) SetScale(scale_);
}

void SimplexElement::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (model_) model_->drawFlags = enabled ? 0 : kDrawFlagDisabled;
}

std::optional<RayHit> SimplexElement::RayTest(const Vec3& start, const Vec3& end) const {
    return GetBody() && model_ ? RayTestModel(*model_, start, end) : std::nullopt;
}

void SimplexElement::SetContactTracking(bool on) {
    if (!on) contactTracker_.reset();
    if (on && physObject_ && !contactTracker_) contactTracker_ = std::make_unique<ContactTracker>(*this);
}

void SimplexElement::SetHitEffect(const SfxElement* effect) {
    hitEffect_ = effect;
    if (!effect) hitEffectListener_.reset();
    if (effect && physObject_ && !hitEffectListener_) hitEffectListener_ = std::make_unique<HitEffectListener>(*this);
}
