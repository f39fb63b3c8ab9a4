#pragma once

#include <cstdint>

#include "physics/scene/elements/placeable_element.h"

struct AgCamera;

/// The view volume is `width` by `height` at the near plane; with `nearZ` not above 0 it is a box.
struct CameraProjection {
    float nearZ = 0.75f;
    float farZ = 5000.0f;
    float width = 1.0f;
    float height = 0.75f;
};

/// Places a renderer camera, and can keep it at a distance from a target.
class CameraElement final : public PlaceableElement {
public:
    static constexpr ElementKind kKind = ElementKind::Camera;

    enum class FollowMode : std::uint32_t { None = 0, OwnAngles = 1, TargetRotation = 2 };

    /// The camera becomes the active one, and its projection the renderer's.
    explicit CameraElement(const CameraProjection& projection);

    ElementKind GetKind() const override { return kKind; }
    AgCamera* GetCamera() const { return camera_; }
    const CameraProjection& GetProjection() const { return projection_; }

    /// The camera looks at the target and, in a follow mode, moves with it. It is an element of the same container.
    void SetTarget(PlaceableElement* target);
    PlaceableElement* GetTarget() const { return target_; }

    /// Only stores `yaw`, for the next follow step.
    void SetYaw(float radians) override { yaw = radians; }

    /// The follow step.
    void Update(float dt);

    FollowMode followMode = FollowMode::None;
    /// Radians about the render frame's x axis, then about its y axis.
    float pitch = 0.0f;
    float yaw = 0.0f;
    /// Added to the target's position, in the physics frame.
    Vec3 targetOffset;
    /// From there to the eye, in the camera's own axes.
    Vec3 eyeOffset{0.0f, 0.0f, -10.0f};

private:
    CameraProjection projection_;
    /// Attached to the node, and destroyed with it.
    AgCamera* camera_;
    PlaceableElement* target_ = nullptr;
};
