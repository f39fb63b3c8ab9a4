#include "renderer/post/shadow_region.h"

#include "renderer/core/renderer_state.h"
#include "renderer/objects/model_instance.h"

namespace {

ShadowRegion Around(const AgModel& model) {
    if (model.meshes.empty() || !model.node) return {};
    return {model.node->WorldPosition(), agInstanceRadius(&model, model.node->world)};
}

ShadowRegion AheadOfCamera(const ShadowParams& params) {
    Vec3 forward = agGetViewMatrix().Column(2).Xyz();
    if (params.rangeType != ShadowRangeType::AheadOfCamera) forward = Normalized({forward.x, 0, forward.z});
    const float radius = params.regionSize / 2;
    return {params.position + forward * (radius - params.backDistance), radius};
}

}  // namespace

std::optional<ShadowRegion> PlaceShadowRegion(const ShadowParams& params, const AgModel& firstReceiver) {
    const auto [centre, radius] =
        params.rangeType == ShadowRangeType::AroundFirstReceiver ? Around(firstReceiver) : AheadOfCamera(params);
    if (!(radius > 0)) return std::nullopt;
    return ShadowRegion{{std::trunc(centre.x), std::trunc(centre.y), std::trunc(centre.z)}, radius};
}
