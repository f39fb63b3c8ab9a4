#include "physics/scene/effects/effect_instance_list.h"

#include <algorithm>
#include <atomic>

namespace {

/// Process-wide, so that an id kept from an earlier stage finds nothing in the next.
std::atomic<std::uint64_t> lastId = 0;

}  // namespace

EffectInstance& EffectInstanceList::Spawn(const SfxElement& sfx) {
    SimplexElement* const simplex =
        sfx.mesh ? &container_.AddSimplexFromShape({.mesh = sfx.mesh, .kind = ShapeKind::None}) : nullptr;
    return *instances_.emplace_back(std::make_unique<EffectInstance>(EffectId{++lastId}, sfx, simplex));
}

EffectInstance* EffectInstanceList::Find(EffectId id) const {
    const auto found = std::ranges::find(instances_, id, &EffectInstance::GetId);
    return found == instances_.end() ? nullptr : found->get();
}

void EffectInstanceList::Update(float dt) {
    for (std::ptrdiff_t i = std::ssize(instances_) - 1; i >= 0; --i) {
        if (instances_[i]->Step(dt)) continue;
        if (SimplexElement* const simplex = instances_[i]->GetSimplex()) container_.RemoveSimplex(*simplex);
        instances_.erase(instances_.begin() + i);
    }
}

void EffectInstanceList::Clear() {
    instances_.clear();
    container_.Clear();
}
