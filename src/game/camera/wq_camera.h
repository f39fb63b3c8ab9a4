#pragma once

#include "game/camera/camera_operator.h"

class ObjectElement;

/// The lens of the game's cameras.
inline constexpr CameraProjection kGameLens{.nearZ = 0.135f, .farZ = 100.0f, .width = 0.2f, .height = 0.15f};
/// Where they start, in the physics frame.
inline constexpr Vec3 kCameraStart{0.0f, -4.0f, -4.0f};

/// The camera that follows a character.
class wqCamera {
public:
    enum class Mode : int {
        Free = 0,    ///< The player turns it.
        Behind = 1,  ///< It turns with the character.
    };

    /// The scene outlives the camera.
    explicit wqCamera(Scene& scene);
    ~wqCamera();

    /// Null for none.
    void SetTarget(ObjectElement* object);
    void SetMode(Mode mode);
    Mode GetMode() const { return mode_; }

    /// Once a frame: reads the keys, moves, and becomes the active camera.
    void Update(float dt);

    /// Radians. The pitch stays within 54 degrees of level.
    void Turn(float pitch, float yaw);
    /// 120 for each notch of the wheel. The distance stays within 2..6.
    void Zoom(int wheelDelta);

    const CameraOperator_Chaos& GetOperator() const { return operator_; }
    CameraElement* GetCamera() const { return camera_.Get(); }

private:
    void TurnByKeys(float dt);

    CameraOperator_Chaos operator_;
    ItemRef<CameraElement> camera_;
    ItemRef<SimplexElement> target_;
    Mode mode_ = Mode::Free;
};
