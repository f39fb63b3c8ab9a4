#include "physics/engine/contacts/contact_pair_list.h"

#include <algorithm>

#include "physics/engine/geoms/zyn_geom.h"
#include "physics/engine/phys_object.h"
#include "physics/engine/support/ordering.h"
#include "physics/engine/support/scratch_array.h"

namespace {

template <class T>
bool IsSamePair(const T* a1, const T* a2, const T* b1, const T* b2) {
    return (a1 == b1 && a2 == b2) || (a1 == b2 && a2 == b1);
}

bool HasSeveralGeoms(const PhysObject* owner) {
    return owner && owner->Geoms().Size() > 1;
}

/// Of the two owners one with a body, if there is one: scenery may have pairs with everything in the world.
const PhysObject& QuieterOwner(const ContactResult& result) {
    return result.owner1 && (result.owner1->HasBody() || !result.owner2) ? *result.owner1 : *result.owner2;
}

}  // namespace

ContactPairList::~ContactPairList() {
    for (const Chain<ContactPairItem>& chain : chains_) {
        while (ContactPairItem* pair = chain.Front()) {
            Forget(*pair);
            delete pair;
        }
    }
}

void ContactPairList::PreStep() {
    AdmitRewoken();
    for (ContactPairItem& pair : Pairs(PairChain::Known)) ++pair.age_;
}

void ContactPairList::PostStep() {
    while (ContactPairItem* pair = Pairs(PairChain::Known).Front()) End(*pair);

    while (ContactPairItem* pair = Pairs(PairChain::Refreshed).Front()) {
        if (HasSeveralGeoms(pair->result_.owner1) || HasSeveralGeoms(pair->result_.owner2)) {
            SettleObjectPair(*pair);
        } else {
            Link(*pair, PairChain::Known);
        }
    }

    AdmitRewoken();
    for (ContactPairItem& pair : Pairs(PairChain::Known)) Notify(pair, &ZynListenerCollision::OnContactPersist);
}

void ContactPairList::SettleObjectPair(ContactPairItem& first) {
    const ScratchAlloc::Scope level(scratch_);
    ScratchArray<ContactPairItem*> pairs(scratch_, 16);
    const ContactResult& objects = first.result_;
    for (const ZynGeom* geom : QuieterOwner(objects).Geoms()) {
        for (ContactPairItem* pair : geom->pairs_) {
            const bool sameObjects =
                IsSamePair(pair->result_.owner1, pair->result_.owner2, objects.owner1, objects.owner2);
            if (pair != &first && pair->chain_ == PairChain::Refreshed && sameObjects) pairs.PushBack(pair);
        }
    }
    ExchangeSort(pairs, ComesBefore);
    pairs.PushBack(&first);

    ContactPairItem::ReduceContacts(pairs, scratch_);
    for (ContactPairItem* pair : LastToFirst(pairs)) Link(*pair, PairChain::Known);
}

ContactPairItem* ContactPairList::Find(const ZynGeom& a, const ZynGeom& b) const {
    // There can be two: scenery that moves under a sleeping body makes a new pair beside the sleeping one.
    ContactPairItem* found = nullptr;
    for (ContactPairItem* pair : a.pairs_.Size() < b.pairs_.Size() ? a.pairs_ : b.pairs_) {
        if (pair->chain_ != PairChain::Known && pair->chain_ != PairChain::Rewoken) continue;
        if (!IsSamePair<ZynGeom>(pair->result_.geom1, pair->result_.geom2, &a, &b)) continue;
        if (!found || ComesBefore(pair, found)) found = pair;
    }
    return found;
}

ContactPairItem& ContactPairList::Create(ZynGeom& geom1, ZynGeom& geom2) {
    auto* pair = new ContactPairItem(*this);
    geom1.pairs_.PushBack(pair);
    geom2.pairs_.PushBack(pair);
    return *pair;
}

void ContactPairList::AddTouching(ContactPairItem& pair, bool isNew) {
    Link(pair, PairChain::Refreshed);
    if (isNew) Notify(pair, &ZynListenerCollision::OnContactBegin);
}

void ContactPairList::RemoveGeom(ZynGeom& geom) {
    while (!geom.pairs_.Empty()) End(**std::min_element(geom.pairs_.begin(), geom.pairs_.end(), ComesBefore));
}

bool ContactPairList::ComesBefore(const ContactPairItem* a, const ContactPairItem* b) {
    return a->chain_ != b->chain_ ? a->chain_ < b->chain_ : a->linkStamp_ > b->linkStamp_;
}

void ContactPairList::Notify(ContactPairItem& pair, Notification notification) {
    ContactResult& result = pair.result_;
    for (const int side : {0, 1}) {
        const PhysObject* owner = side == 0 ? result.owner1 : result.owner2;
        if (!owner) continue;
        result.side = side;
        if (owner->listener) (owner->listener->*notification)(result);
        // By index, as a listener may register another.
        for (int i = 0; i < owner->listeners.Size(); ++i) (owner->listeners[i]->*notification)(result);
    }
}

void ContactPairList::Forget(ContactPairItem& pair) {
    pair.LeaveChain();
    pair.result_.geom1->pairs_.Remove(&pair);
    pair.result_.geom2->pairs_.Remove(&pair);
}

void ContactPairList::End(ContactPairItem& pair) {
    Forget(pair);
    Notify(pair, &ZynListenerCollision::OnContactEnd);
    delete &pair;
}

void ContactPairList::Link(ContactPairItem& pair, PairChain chain) {
    chains_[static_cast<int>(chain)].PushFront(pair);
    pair.chain_ = chain;
    pair.linkStamp_ = nextLinkStamp_++;
}

void ContactPairList::AdmitRewoken() {
    while (ContactPairItem* pair = Pairs(PairChain::Rewoken).Front()) Link(*pair, PairChain::Known);
}
