#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/util/geometry.h"
#include "game/camera/wq_camera.h"

enum class CameraMode : int { None = 0, Orbit = 1, Follow = 2 };

/// Directions on the screen, as bits.
namespace move_bit {
inline constexpr std::uint32_t kUp = 1;
inline constexpr std::uint32_t kDown = 2;
inline constexpr std::uint32_t kLeft = 4;
inline constexpr std::uint32_t kRight = 8;
}  // namespace move_bit

/// A point that is being pushed about by mouse or keys.
struct DragRecord {
    bool active = false;
    Vec3 point;
    Vec3 offsetPoint;  ///< Keys: the world point that they aim at. Mouse: the cursor at the grab, in client pixels.
    Vec3 move;
};

/// Owns the game's view: a camera that orbits a pivot, or one that follows a character. Points are in the render
/// frame, y up. Main thread only.
///
/// The orbit camera's world matrix is T(offset) R(angles) T(pivot).
class CameraMng {
public:
    /// Where the orbit camera stands.
    struct Orbit {
        Vec3 pivot;
        Vec3 angles;  ///< Pitch, yaw and roll in degrees.
        Vec3 offset;  ///< z is minus the distance.
    };

    virtual ~CameraMng() = default;

    void InitDefaults();

    /// Creates the camera of that mode if it is missing and there is a stage.
    virtual void SetMode(CameraMode mode);
    CameraMode GetMode() const { return mode_; }

    /// False without a stage.
    bool CreateFixCamera();
    /// Null without a stage.
    wqCamera* EnsureWqCamera();
    wqCamera* GetWqCamera() const { return followCamera_.get(); }

    /// Before the stage's scene is deleted.
    virtual void ReleaseScene();

    /// Once a frame. Moves the orbit camera, in its mode.
    virtual void FrameMove();

    /// The orbit's eye with its angles changed by `turn` degrees; none while disabled.
    std::optional<Vec3> GetEyePosition(const Vec3& turn = {}) const;

    /// The level unit direction, in `move`, in which the keys of `moveBits` point as seen on the screen at `point`.
    /// It is the same in the physics frame. Inactive, and zero, if the keys cancel out.
    static DragRecord GetKeyMoveDirection(const Vec3& point, std::uint32_t moveBits);
    /// Lets the mouse drag `point` if the left button goes down within `radius` of it. The middle button holds the
    /// record active where it is.
    static void PickDrag(DragRecord& drag, const Vec3& point, float radius);
    /// The scale from the screen to the world at the depth of `point`; zero without a frame.
    static Point2 GetPixelScale(const Vec3& point);

    bool enabled = true;
    Orbit orbit;
    Orbit defaultOrbit;
    /// While this is active (see `PickDrag`), the pivot goes with it.
    DragRecord pivotDrag;

    /// Set by key replay: the camera then stands at `overrideWorld`.
    bool overrideMatrix = false;
    Mat4 overrideWorld = Mat4::Identity();
    /// Where the orbit last put the camera.
    Mat4 world = Mat4::Identity();

protected:
    /// One unit of `OrbitMove::turn`, in degrees.
    static constexpr float kDegreesPerTurnUnit = 20.0f;

    struct OrbitMove {
        Vec3 turn;   ///< Pitch, yaw and roll.
        Vec3 shift;  ///< Of the offset.
    };

    /// What mouse and keys ask for in this frame; nothing during the auto-demo. The numeric keypad moves the pivot at
    /// once.
    virtual OrbitMove ReadInput();
    /// Moves the orbit by the player's input and by `correction`, and places the camera.
    void MoveOrbit(OrbitMove input, const OrbitMove& correction);

private:
    static Vec3 ReadKeyInput();
    void DragPivot();

    CameraMode mode_ = CameraMode::None;
    ItemRef<CameraElement> orbitCamera_;
    std::unique_ptr<wqCamera> followCamera_;
};
