#pragma once

#include "game/camera/camera_mng.h"

class ZynGeom;

enum class TransitionMode : int {
    Scripted = 0,
    UntilViewIsFree = 1,
};

/// The game's camera manager. It keeps obstacles from coming between the orbit camera and its pivot, and glides to
/// the views that a script asks for.
class PelCameraMng final : public CameraMng {
public:
    void FrameMove() override;
    void SetMode(CameraMode mode) override;
    void ReleaseScene() override;

    /// The pivot as of the latest `FrameMove`.
    const Vec3& GetSavedPivot() const { return before_.pivot; }

    /// Glides until the eye stands at `direction` from the pivot. With a `span` the glide keeps pace with the pivot
    /// instead: it is complete when that has come `span` units nearer to `goal`, a point on the ground plane.
    void StartTransition(const Vec3& direction, TransitionMode mode, float span, float goalX, float goalZ);
    bool IsInTransition() const { return transition_.has_value(); }

    /// What stands between the saved pivot and `point`; with `only`, that geom or nothing.
    const ZynGeom* FindViewBlocker(const Vec3& point, const ZynGeom* only = nullptr) const;

private:
    struct View {
        Vec3 eye;
        Vec3 pivot;
    };

    /// From one offset of the eye to another: radians, and a length.
    struct Swing {
        float yaw = 0.0f;
        float pitch = 0.0f;
        float distance = 0.0f;
    };

    struct Transition {
        TransitionMode mode = TransitionMode::Scripted;
        Vec3 direction;
        float span = 0.0f;
        Vec3 goal;
        Swing whole;  ///< As it stood at the start.
    };

    static Swing SwingBetween(const Vec3& from, const Vec3& to);

    OrbitMove ReadInput() override;
    static OrbitMove MoveOf(const Swing& swing);
    bool CreateViewSensor();
    void FollowStep();
    bool UnblockStep();
    void TransitionStep();

    // These cut `swing` down to this frame's share, and tell whether some is left.
    bool PaceByPivot(Swing& swing, float progress) const;
    static bool PaceEvenly(Swing& swing);

    View last_;    ///< At the end of the previous frame.
    View before_;  ///< After the player's move in this one.
    std::optional<Transition> transition_;
    ItemRef<SimplexElement> viewSensor_;
};

void CreatePelCameraMng();
void DestroyPelCameraMng();
/// Null while there is none.
PelCameraMng* GetPelCameraMng();
