#include "physics/engine/contacts/contact_pair_item.h"

#include <algorithm>

#include "physics/engine/colliders/contact_candidates.h"
#include "physics/engine/contacts/contact_pair_list.h"
#include "physics/engine/geoms/zyn_geom.h"
#include "physics/engine/joints/contact_joint.h"
#include "physics/engine/phys_object.h"
#include "physics/engine/support/ordering.h"
#include "physics/engine/zyn_world.h"

namespace {

constexpr float kFrictionWithoutMaterials = 0.6f;
constexpr float kMinBounceVelocity = 1.0f;

/// How many contacts stay of the first, second and third patch.
constexpr int kPatchQuotas[] = {3, 2, 1};
/// A patch is dropped if it is shallower than this share of the deepest contact.
constexpr float kMinPatchDepthShare = 0.1f;
constexpr float kPatchNormalTolerance = 0.01f;

float ReducedMass(const ZynBody* body1, const ZynBody* body2) {
    if (body1 && body2) return body1->Mass() * body2->Mass() / (body1->Mass() + body2->Mass());
    if (body1 || body2) return (body1 ? body1 : body2)->Mass();
    return 1.0f;
}

template <class Keep>
void ChooseContacts(ContactCandidates& candidates, Keep keep) {
    candidates.MergeNear();
    candidates.SortDeepestFirst();
    const float minDepth = kMinPatchDepthShare * candidates[0].depth;

    int first = 0;
    for (const int quota : kPatchQuotas) {
        const int size = candidates.GatherCluster(kPatchNormalTolerance, first);
        for (int i = 0; i < std::min(size, quota); ++i) keep(candidates[first + i]);

        first += size;
        candidates.SortDeepestFirst(first);
        if (first == candidates.Size() || candidates[first].depth < minDepth) return;
    }
}

}  // namespace

void ContactPairItem::Refill(ZynWorld& world, ZynGeom& geom1, ZynGeom& geom2, std::span<const ContactGeom> points) {
    joints_.Empty();
    result_.Fill(geom1, geom2, points);

    const Friction friction = CombinedFriction();
    const ContactSurface surface{.friction = friction.value,
                                 .mu = friction.limit,
                                 .bounce = CombinedBounce(),
                                 .bounceVelocity = kMinBounceVelocity};
    for (const ContactGeom& point : points) {
        world.CreateContact(&joints_, surface, point)->AttachWithPair(geom1.Body(), geom2.Body(), *this);
    }
}

void ContactPairItem::ReduceContacts(std::span<ContactPairItem* const> pairs, ScratchAlloc& scratch) {
    struct Source {
        ContactPairItem* pair;
        int index;
        bool kept = false;

        ContactGeom& Contact() const { return static_cast<ContactJoint*>(pair->Joints()[index])->contact; }
    };

    const ScratchAlloc::Scope level(scratch);
    ScratchArray<Source> sources(scratch, ContactCandidates::kInitialCapacity);
    ContactCandidates candidates(scratch);
    for (ContactPairItem* pair : LastToFirst(pairs)) {
        for (int index = pair->Joints().Size() - 1; index >= 0; --index) {
            const Source source{pair, index};
            const ContactGeom& contact = source.Contact();
            candidates.Add({contact.position, contact.normal, contact.depth, sources.Size()});
            sources.PushBack(source);
        }
    }
    if (sources.Size() <= 2) return;

    ChooseContacts(candidates, [&](const ContactCandidate& chosen) {
        sources[chosen.tag].kept = true;
        sources[chosen.tag].Contact().depth = chosen.depth;  // Merging may have deepened it.
    });
    // Within a pair the indices run downwards, so a drop shifts none that is still to come.
    for (const Source& source : sources) {
        if (!source.kept) source.pair->DropContact(source.index);
    }
}

void ContactPairItem::DropContact(int index) {
    joints_.Destroy(*Joints()[index]);
    result_.contacts.RemoveAt(index);
}

ContactPairItem::Friction ContactPairItem::CombinedFriction() const {
    const PhysMaterial* a = result_.material1;
    const PhysMaterial* b = result_.material2;
    float friction = kFrictionWithoutMaterials;
    if (a || b) friction = a && b ? (a->friction + b->friction) * 0.5f : (a ? a : b)->friction;
    return {friction, friction * ReducedMass(result_.geom1->Body(), result_.geom2->Body())};
}

float ContactPairItem::CombinedBounce() const {
    const PhysMaterial* a = result_.material1;
    const PhysMaterial* b = result_.material2;
    if (!a && !b) return 0.0f;
    return (a ? a->bounce : 1.0f) * (b ? b->bounce : 1.0f);
}

void ContactPairItem::MoveToSleeping() {
    list_.Link(*this, PairChain::Sleeping);
}

void ContactPairItem::MoveToActive() {
    list_.Link(*this, PairChain::Rewoken);
}
