#pragma once

#include <array>
#include <cstdint>

#include "physics/engine/contacts/collision_listener.h"
#include "physics/engine/contacts/contact_pair_item.h"

/// Owns the touching pairs of a world from step to step, and tells the listeners when they begin, persist and end.
///
/// The collision pass moves every pair that it finds into the refreshed chain. What is left in the known chain
/// afterwards has stopped touching.
class ContactPairList {
public:
    explicit ContactPairList(ScratchAlloc& scratch) : scratch_(scratch) {}
    /// Tells no listener.
    ~ContactPairList();

    void PreStep();
    /// Ends the pairs that did not touch, thins the contacts of the others and reports them as persisting.
    void PostStep();

    /// The known or rewoken pair of these two geoms, in either order. Null if there is none.
    ContactPairItem* Find(const ZynGeom& a, const ZynGeom& b) const;
    /// To be filled and then handed to `AddTouching`.
    ContactPairItem& Create(ZynGeom& geom1, ZynGeom& geom2);
    void AddTouching(ContactPairItem& pair, bool isNew);

    /// Ends every pair of the geom.
    void RemoveGeom(ZynGeom& geom);

    const Chain<ContactPairItem>& Pairs(PairChain chain) const { return chains_[static_cast<int>(chain)]; }

private:
    friend class ContactPairItem;

    using Notification = void (ZynListenerCollision::*)(const ContactResult&);

    /// Whether a walk through the chains, in their order and each from its front, meets `a` first.
    static bool ComesBefore(const ContactPairItem* a, const ContactPairItem* b);
    static void Notify(ContactPairItem& pair, Notification notification);
    static void Forget(ContactPairItem& pair);
    static void End(ContactPairItem& pair);

    void Link(ContactPairItem& pair, PairChain chain);
    void AdmitRewoken();
    void SettleObjectPair(ContactPairItem& first);

    ScratchAlloc& scratch_;
    std::array<Chain<ContactPairItem>, 4> chains_;
    std::uint64_t nextLinkStamp_ = 0;
};
