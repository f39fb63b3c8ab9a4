#pragma once

#include <cstdint>
#include <span>

#include "core/util/phys_pool.h"
#include "physics/engine/contacts/contact_result.h"
#include "physics/engine/joints/zyn_joint_group.h"
#include "physics/engine/support/chain.h"

class ContactPairList;
class ScratchAlloc;
class ZynWorld;

/// The chains of a `ContactPairList`, in the order in which the pairs of a removed geom end.
enum class PairChain : int {
    Refreshed,  ///< Has touched in the collision pass that is running.
    Sleeping,   ///< Asleep with its bodies: neither aged, ended nor reported.
    Known,      ///< Touched in the last step.
    Rewoken,    ///< On its way from `Sleeping` to `Known`.
};

/// Two geoms for as long as they touch, with one contact joint for each of their contact points.
class ContactPairItem final : public PoolObject<PoolTag::ContactPair>, public ChainLink<ContactPairItem> {
public:
    struct Friction {
        float value;  ///< The mean of the two materials.
        float limit;  ///< That times the reduced mass: the largest force of one contact along one tangent.
    };

    explicit ContactPairItem(ContactPairList& list) : list_(list) {}

    /// Replaces the contacts and their joints by those of this step.
    void Refill(ZynWorld& world, ZynGeom& geom1, ZynGeom& geom2, std::span<const ContactGeom> points);

    /// Thins the contacts of all pairs between two objects to six at most: three that span the deepest patch, and two
    /// and one of further patches that face other ways.
    static void ReduceContacts(std::span<ContactPairItem* const> pairs, ScratchAlloc& scratch);

    Friction CombinedFriction() const;
    float CombinedBounce() const;

    void MoveToSleeping();
    void MoveToActive();

    const ContactResult& Result() const { return result_; }
    /// In the order of the result's contacts.
    const ArrayBase<ZynJoint*>& Joints() const { return joints_.Joints(); }
    /// The steps since the pair began, those asleep not counted.
    std::uint32_t Age() const { return age_; }

private:
    friend class ContactPairList;

    void DropContact(int index);

    ContactPairList& list_;
    ContactResult result_;
    ZynJointGroup joints_;
    PairChain chain_ = PairChain::Refreshed;
    std::uint64_t linkStamp_ = 0;  ///< The higher, the nearer to the front of its chain.
    std::uint32_t age_ = 0;
};
