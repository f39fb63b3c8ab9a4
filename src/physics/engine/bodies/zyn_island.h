#pragma once

#include "core/util/array_base.h"
#include "core/util/phys_pool.h"
#include "physics/engine/bodies/zyn_group.h"

/// Bodies that joints hold together, and those joints: what the constraint solver takes on in one piece.
///
/// Attaching a joint merges islands at once. Detaching one does not split them; that waits for the next step.
class ZynIsland final : public PoolObject<PoolTag::Island> {
public:
    explicit ZynIsland(ZynGroup& group);
    ~ZynIsland();
    ZynIsland(const ZynIsland&) = delete;
    ZynIsland& operator=(const ZynIsland&) = delete;

    void AddBody(ZynBody& body);
    void RemoveBody(ZynBody& body);
    void AddJoint(ZynJoint& joint);
    void RemoveJoint(ZynJoint& joint);

    void WakeJoints();
    void DisableJoints();
    void SortBySerial();

    /// Keeps what is connected to the first body. Every other connected part becomes a new island of the group.
    void Split();
    /// Takes over all of `other` and destroys it, then merges the two groups.
    void Merge(ZynIsland& other, Waking waking);

    /// Moves the bodies freely by the forces on them, then gives them the forces that make the joints hold.
    void Step(float dt);

    ZynGroup& Group() const { return *group_; }
    const ArrayBase<ZynBody*>& Bodies() const { return bodies_; }
    const ArrayBase<ZynJoint*>& Joints() const { return joints_; }

private:
    friend class ZynGroup;

    /// Returns how many bodies it has marked.
    static int MarkConnected(ZynBody& body);
    /// Returns the island that took the unconnected rest, or null if there was none.
    ZynIsland* SplitOffRest();

    ZynGroup* group_ = nullptr;
    ArrayBase<ZynBody*> bodies_;
    ArrayBase<ZynJoint*> joints_;
};
