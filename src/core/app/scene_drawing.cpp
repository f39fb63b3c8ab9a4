#include "core/app/scene_drawing.h"

#include <algorithm>

#include "physics/game/object_records.h"
#include "physics/scene/scene.h"
#include "renderer/objects/model_instance.h"

namespace {

constexpr std::size_t kMaxShadowModels = 512;
constexpr Vec3 kAmbientLight{0.35882351f, 0.3784315f, 0.39215699f};
constexpr float kGroundLightShare = 0.2f;
constexpr float kFogStart = 15.0f;
constexpr float kFogEnd = 75.0f;
/// Keeps the texels of the smallest shadow map from getting too coarse.
constexpr float kSmallMapRegionShare = 0.6f;

enum class Layer { Shaded, Unshaded };

Layer LayerOf(const ObjectElement& object) {
    return object.record && object.record->recordWord == ObjectRecord::kFadingLook ? Layer::Unshaded : Layer::Shaded;
}

void ForEachModel(const Scene& scene, Layer layer, const auto& visit) {
    for (const auto& object : scene.Container().Objects()) {
        if (LayerOf(*object) != layer) continue;
        for (const SimplexElement* simplex : object->Simplexes()) {
            if (simplex->GetModel()) visit(*simplex);
        }
    }
}

void DrawLayer(const Scene& scene, Layer layer) {
    ForEachModel(scene, layer, [](const SimplexElement& simplex) { agDrawInstance(simplex.GetModel()); });
}

bool IsGround(std::string_view name) {
    constexpr std::string_view kGroundWords[] = {"jimen", "shel", "isu", "tika", "apa"};
    return name == "move" || name == "ita" ||
           std::ranges::any_of(kGroundWords, [&](std::string_view word) { return name.find(word) != name.npos; });
}

void SetAmbientAndFog(const HdrPipeline* hdr) {
    const Vec3 ambient = hdr && hdr->toneMapOn ? kAmbientLight * 0.5f : kAmbientLight;
    agSetAmbientLight(ambient);
    agSetGlobalVec3A(ambient * kGroundLightShare);
    agSetFog(true, kFogStart, kFogEnd, 0, 0, 0);
}

void DrawShadows(const Scene& scene, OffscreenTargets& targets, const LightingValues& lighting) {
    ShadowParams params = lighting.shadow;
    params.lightVector = Normalized(params.lightVector);
    if (targets.sizeMode == ShadowSizeMode::Small) params.regionSize *= kSmallMapRegionShare;
    if (const AgCamera* camera = agGetActiveCamera(); camera && camera->node) {
        params.position = camera->node->WorldPosition();
    }
    const ShadowLists lists = CollectShadowLists(scene, targets.floatMap);
    targets.shadowStrength = lighting.shadowAmbient;
    targets.RenderPass(lists.receivers, lists.casters, params);
}

}  // namespace

ShadowLists CollectShadowLists(const Scene& scene, bool depthMap) {
    ShadowLists lists;
    ForEachModel(scene, Layer::Shaded, [&](const SimplexElement& simplex) {
        const auto add = [&](std::vector<AgModel*>& list) {
            if (list.size() < kMaxShadowModels) list.push_back(simplex.GetModel());
        };
        if (depthMap || IsGround(simplex.GetName())) add(lists.receivers);
        if (depthMap || !IsGround(simplex.GetName())) add(lists.casters);
    });
    return lists;
}

void DrawScene(const Scene& scene, const PostProcess& postProcess, const LightingValues& lighting) {
    DrawLayer(scene, Layer::Shaded);
    SetAmbientAndFog(postProcess.RunningHdr());
    if (OffscreenTargets* targets = postProcess.RunningShadows()) DrawShadows(scene, *targets, lighting);
    DrawLayer(scene, Layer::Unshaded);
}
