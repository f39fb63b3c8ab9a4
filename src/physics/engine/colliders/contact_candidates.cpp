#include "physics/engine/colliders/contact_candidates.h"

#include <algorithm>
#include <utility>

#include "physics/engine/support/ordering.h"

namespace {

bool AreNear(const ContactCandidate& a, const ContactCandidate& b) {
    return LengthSquared(a.position - b.position) < 0.0001f && Dot(a.normal, b.normal) > 0.99f;
}

}  // namespace

void ContactCandidates::MergeNear() {
    ContactCandidate* keptEnd = items_.begin();
    for (const ContactCandidate& candidate : items_) {
        ContactCandidate* twin =
            std::find_if(items_.begin(), keptEnd, [&](auto& kept) { return AreNear(kept, candidate); });
        if (twin == keptEnd) {
            *keptEnd++ = candidate;
        } else {
            twin->depth = std::max(twin->depth, candidate.depth);
        }
    }
    items_.Truncate(static_cast<int>(keptEnd - items_.begin()));
}

void ContactCandidates::DropNegative() {
    const auto isApart = [](const ContactCandidate& candidate) { return !(candidate.depth >= 0.0f); };
    items_.Truncate(static_cast<int>(std::remove_if(items_.begin(), items_.end(), isApart) - items_.begin()));
}

void ContactCandidates::SortDeepestFirst(int first) {
    ExchangeSort(std::span(items_).subspan(first), [](auto& a, auto& b) { return a.depth > b.depth; });
}

void ContactCandidates::SortShallowestFirst() {
    ExchangeSort(items_, [](auto& a, auto& b) { return a.depth < b.depth; });
}

template <class Eligible>
bool ContactCandidates::PlaceFarthest(int place, Eligible eligible) {
    int farthest = place;
    float largest = 0.0f;
    for (int i = place; i < Size(); ++i) {
        if (!eligible(items_[i])) continue;
        float squared = LengthSquared(items_[i].position - items_[place - 1].position);
        if (place >= 2) squared += LengthSquared(items_[i].position - items_[place - 2].position);
        if (squared > largest) {
            largest = squared;
            farthest = i;
        }
    }
    std::swap(items_[place], items_[farthest]);
    return largest > 0.0f;
}

void ContactCandidates::SpreadOrder(int wanted) {
    for (int place = 1; place < std::min(Size(), wanted); ++place) PlaceFarthest(place, [](auto&) { return true; });
}

int ContactCandidates::GatherCluster(float tolerance, int first) {
    int place = first + 1;
    const auto facesAlike = [&](auto& other) { return Dot(other.normal, items_[place - 1].normal) > 1.0f - tolerance; };
    while (place < Size() && PlaceFarthest(place, facesAlike)) ++place;
    return place - first;
}

int ContactCandidates::WriteFirst(std::span<ContactGeom> room) const {
    const int count = std::min(Size(), static_cast<int>(room.size()));
    for (int i = 0; i < count; ++i) room[i] = {items_[i].position, items_[i].normal, items_[i].depth};
    return count;
}

int ContactCandidates::WriteSpread(std::span<ContactGeom> room) {
    DropNegative();
    SortDeepestFirst();
    SpreadOrder(static_cast<int>(room.size()));
    return WriteFirst(room);
}
