#pragma once

#include "core/util/array_base.h"
#include "core/util/phys_pool.h"

class PhysController;
class ZynBody;
class ZynIsland;
class ZynJoint;
class ZynWorld;

/// Whether a merge wakes the bodies of both sides.
enum class Waking : bool { No, Yes };

/// Bodies that sleep, wake and freeze together, with their islands and the controllers that act on them.
///
/// After a split every group holds exactly one island. A group lives in its world until it is merged away or its last
/// body is destroyed.
class ZynGroup final : public PoolObject<PoolTag::Group> {
public:
    static ZynGroup& Create(ZynWorld& world);
    ~ZynGroup();
    ZynGroup(const ZynGroup&) = delete;
    ZynGroup& operator=(const ZynGroup&) = delete;

    void AddBody(ZynBody& body);
    void RemoveBody(ZynBody& body);
    ZynIsland& CreateIsland();
    void AddIsland(ZynIsland& island);
    void RemoveIsland(ZynIsland& island) { islands_.Remove(&island); }
    /// Does nothing if the controller is listed already.
    void AddController(PhysController& controller);
    void RemoveController(PhysController& controller) { controllers_.Remove(&controller); }
    /// Lists the controllers of the bodies that are missing from the list.
    void CollectControllers();
    /// Drops the controllers that none of the bodies has.
    void PruneControllers();

    bool IsDisabled() const { return disabled_; }
    void Wake();
    void Disable();
    /// Disables the group, and says so, if all its bodies are at rest.
    bool TestRest();
    /// Brings the group in line with its bodies: disabled if all of them are, else awake.
    void UpdateRestState();

    /// A request has the next step disable the group instead of moving it.
    void SetFreezeRequest(bool requested) { freezeRequest_ = requested; }
    bool HasFreezeRequest() const { return freezeRequest_; }

    void RequestSplit() { splitPending_ = true; }
    /// If requested: keeps the first connected part and makes a new group of each of the others.
    void Split();
    /// Takes over all of `other`, if there is one, and destroys it. All islands become one.
    void Merge(ZynGroup* other, Waking waking);
    void SortBySerial();
    /// Makes it like a new group that wants splitting: enabled, whatever its bodies are, and without a freeze request.
    void ResetForRebuild();

    void Step(float dt);

    ZynWorld& World() const { return world_; }
    const ArrayBase<ZynBody*>& Bodies() const { return bodies_; }
    const ArrayBase<ZynIsland*>& Islands() const { return islands_; }
    const ArrayBase<PhysController*>& Controllers() const { return controllers_; }

private:
    explicit ZynGroup(ZynWorld& world);

    /// Moves all islands but the first into a new group.
    ZynGroup& SplitOffRest();

    ZynWorld& world_;
    ArrayBase<ZynBody*> bodies_;
    ArrayBase<ZynIsland*> islands_;
    ArrayBase<PhysController*> controllers_;
    bool disabled_ = false;
    bool splitPending_ = false;
    bool freezeRequest_ = false;
};
