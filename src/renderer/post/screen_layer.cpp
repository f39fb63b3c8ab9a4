#include "renderer/post/screen_layer.h"

#include <algorithm>
#include <vector>

#include "core/util/geometry.h"
#include "renderer/core/immediate.h"
#include "renderer/core/renderer_state.h"
#include "renderer/model/orientation.h"

namespace {

constexpr int kSegmentCount = 32;
/// In texture coordinates, for a surface seen edge-on at strength 1.
constexpr float kDisplacement = 0.05f;

/// The side of a cone cut off at both ends, which fades out towards its wide one.
struct Ring {
    Vec3 centre;  ///< Of the narrow end.
    Vec3 axis;
    float alpha = 1;
    float axialOffset = 0;  ///< From the narrow end to the wide one.
    float innerRadius = 0, outerRadius = 0;
    float strength = 1;
};

/// Shows the picture from where the point lies on the screen, moved by `shift`.
AgUnlitRecord RingVertex(const Vec3& point, const Vec3& shift, float alpha) {
    const Vec4 clip = Vec4::From(point, 1) * agState().viewProjection;
    Vec3 onScreen;
    Vec3Clamp(onScreen, {0.5f + 0.5f * clip.x / clip.w, 0.5f - 0.5f * clip.y / clip.w, 0}, 0, 1);
    return {.position = point, .colour = {1, 1, 1, alpha}, .u = onScreen.x + shift.x, .v = onScreen.y - shift.y};
}

void DrawRing(const Ring& ring) {
    const Mat4 frame = Inverse(agBuildOrientationFromDirection(ring.axis));
    const Vec3 normal = Normalized({0, ring.axialOffset, ring.innerRadius - ring.outerRadius});

    std::vector<AgUnlitRecord> side, inner, outer;
    for (int step = 1; step <= kSegmentCount + 1; ++step) {
        const Mat4 turned = Mat4::RotationZ(-2 * kPi * step / kSegmentCount) * frame;
        const Vec3 shift =
            TransformDirection(TransformDirection(normal, turned), agGetViewMatrix()) * (kDisplacement * ring.strength);
        const Vec3 innerPoint = ring.centre + TransformDirection({0, ring.innerRadius, 0}, turned);
        const Vec3 outerPoint = ring.centre + TransformDirection({0, ring.outerRadius, ring.axialOffset}, turned);
        side.push_back(inner.emplace_back(RingVertex(innerPoint, shift, ring.alpha)));
        side.push_back(outer.emplace_back(RingVertex(outerPoint, shift, 0)));
    }
    std::ranges::reverse(outer);
    agDrawPrimitives(AgPrimitiveMode::TriangleStrip, side);
    agDrawPrimitives(AgPrimitiveMode::TriangleFan, inner);
    agDrawPrimitives(AgPrimitiveMode::TriangleFan, outer);
}

/// Faces the camera from one radius in front of its point; its hole widens while its displacement dies down.
Ring RingAtPoint(const ScreenLayer& layer) {
    constexpr float kFadeStart = 0.75f, kLastHole = 0.8f, kCalmAfterSeconds = 0.7f;
    const float age = layer.time / layer.lifetime;
    const Vec3 forward = agGetViewMatrix().Column(2).Xyz();
    return {.centre = layer.startCentre - layer.size * forward,
            .axis = forward,
            .alpha = age <= kFadeStart ? 1 : (1 - age) / (1 - kFadeStart),
            .axialOffset = layer.size / 4,
            .innerRadius = kLastHole * layer.size * age,
            .outerRadius = layer.size,
            .strength = 2 * std::max(0.0f, (kCalmAfterSeconds - layer.time) / layer.lifetime)};
}

/// At `phase` 0..1 of its way it has faded in and shrunk from `shrinkage` above its last radius.
Ring TravellingRing(const ScreenLayer& layer, float phase, float axialOffset, float shrinkage) {
    constexpr float kFullAlpha = 0.75f, kLastRadius = 0.2f;
    const float radius = shrinkage * (1 - phase) + kLastRadius;
    return {.centre = layer.startCentre + (layer.endCentre - layer.startCentre) * phase,
            .axis = layer.startAxis + (layer.endAxis - layer.startAxis) * phase,
            .alpha = kFullAlpha * std::min(1.0f, 2 * phase),
            .axialOffset = axialOffset,
            .innerRadius = radius / 2,
            .outerRadius = radius};
}

}  // namespace

void DrawLayer(const ScreenLayer& layer) {
    if (layer.kind == ScreenLayerKind::RingAtPoint) return DrawRing(RingAtPoint(layer));

    // The second ring makes the journey twice.
    const float age = layer.time / layer.lifetime;
    DrawRing(TravellingRing(layer, age, 1, 3));
    DrawRing(TravellingRing(layer, 2 * age > 1 ? 2 * age - 1 : 2 * age, 2, 2));
}
