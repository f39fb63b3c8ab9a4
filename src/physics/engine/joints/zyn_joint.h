#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/util/phys_pool.h"
#include "physics/engine/joints/joint_rows.h"

class ContactPairItem;
class ZynBody;
class ZynIsland;
class ZynWorld;
struct ConstraintLimitsRecord;

/// Scene files use these numbers.
enum class JointType : int { Ball = 1, Hinge = 2, Universal = 3, Slider = 4, Fixed = 5, AngularMotor = 6, Contact = 7 };

/// Constraint force and torque on one body, in world axes.
struct JointFeedback {
    Vec3 force{};
    Vec3 torque{};
};

/// Constrains the motion of two bodies against each other, or of one body against the world.
///
/// Made and destroyed through `ZynWorld`. Attach the bodies first: anchors and axes are given in world coordinates and
/// are kept relative to the bodies as they stand at that moment.
class ZynJoint : public PoolObject<PoolTag::Joint> {
public:
    static constexpr int kNoRows = -1;

    virtual ~ZynJoint();
    ZynJoint(const ZynJoint&) = delete;
    ZynJoint& operator=(const ZynJoint&) = delete;

    virtual JointType GetType() const = 0;
    /// Decides which rows the joint needs in this step.
    virtual JointRowCounts GetInfo1() = 0;
    /// Fills the rows that `GetInfo1` has just asked for. Needs a first body.
    virtual void GetInfo2(const JointRowFill& fill) = 0;

    /// Replaces the bodies. A lone `second` becomes the first body. Joining two groups wakes both.
    void Attach(ZynBody* first, ZynBody* second);
    /// For the joints of a contact pair, which sleeps and wakes with them.
    void AttachWithPair(ZynBody* first, ZynBody* second, ContactPairItem& pair);
    void DetachAll();

    /// Null for an index other than 0 and 1.
    ZynBody* GetBody(int index) const { return index == 0 || index == 1 ? bodies_[index] : nullptr; }
    ZynBody* OtherBody(const ZynBody& body) const { return bodies_[0] == &body ? bodies_[1] : bodies_[0]; }

    // A joint sleeps and wakes with its island.
    void Disable();
    void Enable();
    bool IsEnabled() const { return enabled_; }

    std::uint32_t Serial() const { return serial_; }
    ZynIsland* Island() const { return island_; }
    bool IsInGroup() const { return inGroup_; }

    /// Has a hinge, a universal joint or an angular motor resist all relative turning.
    bool lock = false;
    /// At 1 the lock of a hinge or universal joint is as firm as any joint; it softens as the value falls.
    float lockStiffness = 1.0f;

    /// Where present, each step leaves in them what the solver had summed on that body after this joint.
    std::array<std::unique_ptr<JointFeedback>, 2> feedback;

    /// For the game. The engine neither reads nor frees it.
    ConstraintLimitsRecord* limitsRecord = nullptr;

protected:
    ZynJoint(ZynWorld& world, std::uint32_t serial);

    virtual bool RequiresTwoBodies() const { return false; }
    /// Whether the first body was handed to `Attach` as the second.
    bool IsReversed() const { return reversed_; }

private:
    friend class IslandStepper;
    friend class ZynIsland;
    friend class ZynJointGroup;
    friend class ZynWorld;

    ZynWorld& world_;
    std::uint32_t serial_;
    int worldSlot_ = 0;  ///< Its place in the world's list.
    std::array<ZynBody*, 2> bodies_{};
    ZynIsland* island_ = nullptr;
    ContactPairItem* pair_ = nullptr;
    int tag_ = kNoRows;  ///< The joint's place among those of its island that have rows in this step.
    bool enabled_ = true;
    bool inGroup_ = false;
    bool reversed_ = false;
};
