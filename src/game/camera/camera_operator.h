#pragma once

#include <optional>

#include "physics/scene/elements/camera_element.h"
#include "physics/scene/elements/engine_handles.h"
#include "physics/scene/elements/simplex_element.h"

class Scene;

/// The rig of the follow camera: two unseen bodies that lag behind the wanted eye and look points, and a probe that
/// finds what stands between them. None of the three is in the collision space during a step, so the game does not
/// feel them. Points are in the physics frame.
class CameraOperator_Base {
public:
    static constexpr float kRadius = 0.25f;

    /// The scene outlives the operator.
    explicit CameraOperator_Base(Scene& scene);
    virtual ~CameraOperator_Base();
    CameraOperator_Base(const CameraOperator_Base&) = delete;
    CameraOperator_Base& operator=(const CameraOperator_Base&) = delete;

    void SetCamera(CameraElement* camera);
    void SetTarget(SimplexElement* target) { target_ = target; }

    virtual void Update(float dt) = 0;

protected:
    /// A body and the controller that tows it.
    struct Towed {
        ItemRef<SimplexElement> simplex;
        WorldHandle<PoseController> controller;
    };

    ItemRef<CameraElement> camera_;
    ItemRef<SimplexElement> target_;
    Towed eye_;
    Towed look_;
    ItemRef<SimplexElement> probe_;

private:
    static Towed CreateTowed(Scene& scene, MeshElement& mesh, float gain);

    AgNode* lookNode_ = nullptr;
};

/// Keeps the eye at a distance from the target, and brings it in front of whatever hides that.
class CameraOperator_Chaos final : public CameraOperator_Base {
public:
    using CameraOperator_Base::CameraOperator_Base;

    void Update(float dt) override;

    float pitch = 0.0f;  ///< Radians; above 0 it looks down.
    float yaw = 0.0f;    ///< The heading of the view.
    float distance = 4.0f;
    bool hitMoving = false;  ///< Whether bodies block the view, or only static scenery.

private:
    /// How far from `target` the nearest obstacle on the way to the eye is.
    std::optional<float> ProbeView(const Vec3& target, const Mat3& orientation) const;
    Vec3 EvadeCloseObstacle(const Vec3& target, float dt);

    Vec3 lastFreeEye_;
    float blockTimer_ = 0.0f;
};
