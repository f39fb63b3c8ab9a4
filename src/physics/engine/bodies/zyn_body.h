#pragma once

#include <cstdint>

#include "core/util/array_base.h"
#include "core/util/phys_pool.h"
#include "physics/engine/support/rotation.h"

class PhysController;
class PhysObject;
class ZynGeom;
class ZynGroup;
class ZynIsland;
class ZynJoint;
class ZynWorld;
struct ElementBodyData;

enum class BodyState : int {
    Moving = 1,
    Settling = 2,  ///< Still, but not yet for long enough.
    AtRest = 3,
    Disabled = 8,  ///< Asleep with its whole group.
};

/// Which of a body's two poses the game reads and writes. With both bits set it reads the next pose and writes both.
inline constexpr std::uint8_t kCopyModePose = 1;
inline constexpr std::uint8_t kCopyModeNextPose = 2;
inline std::uint8_t gPoseCopyMode = kCopyModePose | kCopyModeNextPose;

/// A rigid body with a scalar mass and a diagonal inertia. Made by `ZynWorld`, normally for a `PhysObject`.
///
/// It has two poses: `Pose` is where the latest step started and what joints and controllers work from; `NextPose` is
/// where that step ended and what the geoms follow. Linear velocity and force are in world axes; angular velocity,
/// torque and inertia are in body axes.
class ZynBody final : public PoolObject<PoolTag::Body> {
public:
    ZynBody(ZynWorld& world, std::uint32_t serial);
    ~ZynBody();
    ZynBody(const ZynBody&) = delete;
    ZynBody& operator=(const ZynBody&) = delete;

    const BodyPose& Pose() const { return pose_; }
    const BodyPose& NextPose() const { return nextPose_; }
    /// `Pose` as the latest step took it over, whatever has been set since.
    const PhysTransform& PreviousPose() const { return previousPose_; }

    // Those without `Next` set both poses. All of them end the body's contacts; none wakes it.
    void SetPosition(const Vec3& position);
    void SetNextPosition(const Vec3& position);
    void SetRotation(const Mat3& rotation);
    void SetNextRotation(const Mat3& rotation);
    void SetQuaternion(const PhysQuat& quaternion);

    const Vec3& LinearVel() const { return linearVel_; }
    const Vec3& AngularVel() const { return angularVel_; }
    void SetLinearVel(const Vec3& velocity) { linearVel_ = velocity; }
    void SetAngularVel(const Vec3& velocity) { angularVel_ = velocity; }
    /// The velocity of the body's material at a world point.
    Vec3 GetPointVel(const Vec3& point) const;
    float AngularVelDot(const Vec3& axis) const { return Dot(angularVel_, axis); }

    // Force and torque add up until the next integration. The `Add` functions wake the body's group.
    const Vec3& GetForce() const { return force_; }
    const Vec3& GetTorque() const { return torque_; }
    void SetForce(const Vec3& force) { force_ = force; }
    void SetTorque(const Vec3& torque) { torque_ = torque; }
    void AddForce(const Vec3& force);
    void AddTorque(const Vec3& torque);
    void AddWorldTorque(const Vec3& torque);
    void AddForceAtPos(const Vec3& force, const Vec3& point);
    /// Changes the momentum by `impulse` over the next step. Needs an owner, whose world gives the step length.
    void AddImpulse(const Vec3& impulse);
    Vec3 AngularAccel() const { return Times(invInertia_, torque_); }

    /// A value that is not finite and above 0 is ignored.
    void SetMass(float mass);
    /// A component that is not finite and above 0 is ignored.
    void SetInertia(const Vec3& inertia);
    float Mass() const { return mass_; }
    float InvMass() const { return invMass_; }
    const Vec3& Inertia() const { return inertia_; }
    const Vec3& InvInertia() const { return invInertia_; }
    /// The inertia about a unit axis, taken as the length of inertia x axis.
    float InertiaAlong(const Vec3& axis) const { return Vec3LengthD(Times(inertia_, axis)); }

    Vec3 VectorToWorld(const Vec3& v) const { return pose_.rotation * v; }
    Vec3 VectorFromWorld(const Vec3& v) const { return InverseRotate(pose_.rotation, v); }

    /// Has the next step damp the body as if it were settling.
    void DampOnce() { dampOnce_ = true; }

    BodyState State() const { return state_; }
    bool IsDisabled() const { return state_ == BodyState::Disabled; }
    /// Wakes the body's group if that is asleep.
    void WakeGroup();

    /// Whether a joint other than a contact holds the two together.
    bool IsConnectedTo(const ZynBody& other) const;
    /// How far a world time lies into the latest step: 0 at its start, 1 at its end.
    float StepFraction(float time) const { return (time - lastStepTime_) * lastInvDt_; }

    std::uint32_t Serial() const { return serial_; }
    ZynWorld& World() const { return world_; }
    PhysObject* Owner() const { return owner_; }
    void SetOwner(PhysObject& owner) { owner_ = &owner; }
    ZynGroup& Group() const { return *group_; }
    ZynIsland& Island() const { return *island_; }
    const ArrayBase<ZynJoint*>& Joints() const { return joints_; }
    const ArrayBase<PhysController*>& Controllers() const { return controllers_; }

    // The phases of a step, run by the body's group and island.

    /// Makes the end of the last step the start of this one.
    void CommitPose();
    /// Applies and clears force and torque, and computes `NextPose` from `Pose` and the new velocities.
    void Integrate(float dt);
    /// Integrates, moves the geoms and damps the velocities.
    void Step(float dt);
    void ApplyDamping();
    /// Judges by the simulated time `now` how long the body has kept still, and makes that its state.
    BodyState RestState(float now);
    void ResetRest();
    void Wake();
    void Disable() { state_ = BodyState::Disabled; }
    /// The body's place in its island while that is being solved.
    int IslandIndex() const { return islandIndex_; }

    /// For the game. The engine neither reads nor frees it.
    ElementBodyData* elementData = nullptr;

private:
    // These keep the body's links to themselves.
    friend class PhysController;
    friend class ZynGeom;
    friend class ZynGroup;
    friend class ZynIsland;
    friend class ZynJoint;

    /// A pose that the body has kept close to since `time`.
    struct RestReference {
        Vec3 position{};
        PhysQuat quaternion;
        float time = 0.0f;
    };

    void PoseChanged();
    void MoveGeoms();
    void LeaveIslandAndGroup();

    BodyPose pose_;
    BodyPose nextPose_;
    PhysTransform previousPose_;
    Vec3 linearVel_{};
    Vec3 angularVel_{};
    Vec3 force_{};
    Vec3 torque_{};
    float mass_ = 1.0f;
    float invMass_ = 1.0f;
    Vec3 inertia_{1.0f, 1.0f, 1.0f};
    Vec3 invInertia_{1.0f, 1.0f, 1.0f};

    BodyState state_ = BodyState::Moving;
    bool dampOnce_ = false;
    RestReference shortRest_;
    RestReference longRest_;
    float lastStepTime_ = 0.0f;
    float lastInvDt_ = 0.0f;

    ZynWorld& world_;
    std::uint32_t serial_;
    PhysObject* owner_ = nullptr;
    ZynGroup* group_ = nullptr;
    ZynIsland* island_ = nullptr;
    ArrayBase<ZynGeom*> geoms_;
    ArrayBase<ZynJoint*> joints_;
    ArrayBase<PhysController*> controllers_;
    int islandIndex_ = 0;
    bool reached_ = false;  ///< By the search that splits the island.
};
