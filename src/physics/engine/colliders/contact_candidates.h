#pragma once

#include <span>

#include "physics/engine/colliders/contact_geom.h"
#include "physics/engine/support/scratch_array.h"

struct ContactCandidate {
    Vec3 position{};
    Vec3 normal{};
    float depth = 0.0f;
    int tag = 0;  ///< The caller's own.
};

/// Possible contact points, and the steps that bring the few worth keeping to the front. Lives in scratch memory.
class ContactCandidates {
public:
    static constexpr int kInitialCapacity = 64;

    explicit ContactCandidates(ScratchAlloc& scratch) : items_(scratch, kInitialCapacity) {}

    void Add(const ContactCandidate& candidate) { items_.PushBack(candidate); }
    int Size() const { return items_.Size(); }
    bool Empty() const { return items_.Empty(); }
    const ContactCandidate& operator[](int index) const { return items_[index]; }

    /// Drops each candidate that has nearly the place and normal of an earlier one, which takes the larger depth.
    void MergeNear();
    /// Keeps the candidates whose depth is 0 or more.
    void DropNegative();
    void SortDeepestFirst(int first = 0);
    void SortShallowestFirst();

    /// Fills the places up to `wanted`, behind the first, each with the candidate farthest from the two before it.
    void SpreadOrder(int wanted);
    /// The same behind `first`, for as long as there are candidates whose normal has a cosine above 1 - `tolerance`
    /// with that of the one before. Returns the size of this cluster, `first` included.
    int GatherCluster(float tolerance, int first);

    /// Copies from the front as many as there is room for, and returns that number.
    int WriteFirst(std::span<ContactGeom> room) const;
    /// `WriteFirst` of the deepest candidate and those that spread best from it, leaving out negative depths.
    int WriteSpread(std::span<ContactGeom> room);

private:
    /// Returns false if no candidate from `place` on is eligible and away from the ones before.
    template <class Eligible>
    bool PlaceFarthest(int place, Eligible eligible);

    ScratchArray<ContactCandidate> items_;
};
