#include "renderer/objects/mesh_object.h"

#include <algorithm>
#include <utility>

#include "renderer/core/immediate.h"
#include "renderer/draw/material_binding.h"
#include "renderer/draw/mesh_drawing.h"
#include "renderer/objects/mesh_set.h"

namespace {

using Corners = std::array<Vec3, AgBounds::kCorners>;

/// So large that a point light is judged by its strength at the instance's origin alone.
constexpr float kLightSearchRadius = 1000;

Corners CornersOf(const AgBounds& bounds) {
    Corners corners;
    for (int i = 0; i < AgBounds::kCorners; ++i) corners[i] = bounds.Corner(i);
    return corners;
}

/// One bit for each plane of the view that the point lies beyond.
std::uint32_t Outcode(const Vec4& clip) {
    std::uint32_t code = 0;
    for (int axis = 0; axis < 3; ++axis) code = code << 2 | (clip[axis] > clip.w) << 1 | (clip[axis] < -clip.w);
    return code;
}

AgFogLevel FogLevelOf(const AgBounds& bounds, const Mat4& toClip) {
    const AgFog& fog = agState().fog;
    if (!fog.enabled) return AgFogLevel::None;

    int nearCorners = 0;
    int farCorners = 0;
    for (const Vec3& corner : CornersOf(bounds)) {
        const Vec4 clip = Vec4::From(corner, 1) * toClip;
        nearCorners += clip.z < fog.start && clip.z <= clip.w;
        farCorners += clip.z >= fog.end;
    }
    if (farCorners == AgBounds::kCorners) return AgFogLevel::Beyond;
    if (nearCorners == 0) return AgFogLevel::Wholly;
    return nearCorners < AgBounds::kCorners ? AgFogLevel::Partly : AgFogLevel::None;
}

bool Drawable(const AgMeshObject& mesh) {
    return mesh.node && mesh.record && agMeshHasSources(mesh);
}

std::span<TextureRecord* const> TexturesOf(const AgModel& model) {
    return model.textures.empty() ? model.meshSet->textures.Handles() : model.textures;
}

void AnimateMaterials(AgModel& model) {
    AgModelImage& data = *model.data;
    for (std::size_t i = 0; i < data.materials.size(); ++i) {
        for (const AgMaterialLayer& layer : data.materials[i].layers) {
            if (layer.texture < 0) continue;
            agUpdateAnimatedTextureFrame(data.textures[layer.texture], agTruncate(model.materialTimes[i]));
        }
    }
    agBuildMaterialColours(model.materialStates, data.materials, data.envelopes, model.materialTimes);
}

void ChooseLights(AgModel& model, std::uint32_t mode) {
    if (mode == kShaderLevelFixed) {
        agDisableLights();
    } else if (model.node) {
        agSelectLights(model.lightSelection, model.node->WorldPosition(), kLightSearchRadius);
    }
}

}  // namespace

std::uint32_t agMeshNameFlags(std::string_view name) {
    using Mesh = AgMeshObject;
    constexpr std::pair<std::string_view, std::uint32_t> kPrefixes[] = {
        {"call_", Mesh::kCall},
        {"lookat_", Mesh::kLookAt},
        {"nzbuf_", Mesh::kNoDepthWrite},
        {"nztest_", Mesh::kNoDepthTest},
        {"ln_", Mesh::kLookAt | Mesh::kNoDepthWrite},
        {"lt_", Mesh::kLookAt | Mesh::kNoDepthTest},
        {"lnt_", Mesh::kLookAt | Mesh::kNoDepthWrite | Mesh::kNoDepthTest},
    };
    for (const auto& [prefix, flags] : kPrefixes) {
        if (name.starts_with(prefix)) return flags;
    }
    return 0;
}

bool agMeshHasSources(const AgMeshObject& mesh) {
    const AgMeshSourceTable* table = mesh.sourceTable;
    return table && !(table->sources.empty() && table->groupsA.empty() && table->groupsB.empty());
}

bool agRestoreMeshObjectBuffers(AgMeshObject& mesh) {
    return !mesh.partTable || agCreatePartTableBuffers(*mesh.partTable);
}

void agReleaseMeshObjectBuffers(AgMeshObject& mesh) {
    if (mesh.partTable) agReleasePartTableBuffers(*mesh.partTable);
}

void agResetMeshObjectFrame(AgMeshObject& mesh) {
    mesh.drawFlags &= ~kDrawFlagHiddenThisFrame;
    if (mesh.partTable) mesh.partTable->ForEachPart([](AgMeshPart& part) { part.frameFlags = 0; });
}

bool agBoundsOutsideView(const AgBounds& bounds, const Mat4& world) {
    const Mat4 toClip = world * agState().viewProjection;
    const Corners corners = CornersOf(bounds);
    if (agSettings().debugBounds) agDrawBoxEdges(corners, world);

    std::uint32_t commonPlanes = ~0u;
    for (const Vec3& corner : corners) commonPlanes &= Outcode(Vec4::From(corner, 1) * toClip);
    return commonPlanes != 0;
}

bool agCullMeshObject(AgMeshObject& mesh, const AgMeshRecord& record, AgFogLevel* fogLevel) {
    mesh.drawFlags &= ~kDrawFlagCulled;
    if (mesh.drawFlags != 0) return false;

    if (fogLevel) *fogLevel = FogLevelOf(record.bounds, mesh.node->world * agState().viewProjection);
    const bool outside = agBoundsOutsideView(record.bounds, mesh.node->world);
    if (outside) mesh.drawFlags |= kDrawFlagCulled;
    return outside;
}

void agDrawMesh(AgMeshObject& mesh) {
    if (!Drawable(mesh)) return;
    AgFogLevel fog = AgFogLevel::None;
    agCullMeshObject(mesh, *mesh.record, &fog);
    if (mesh.drawFlags != 0) return;

    AgModel& model = *mesh.model;
    const bool lit = mesh.sourceTable->withNormals != 0 && agSettings().shaderLevel != kShaderLevelFixed;
    const std::uint32_t mode = lit ? model.meshSet->shaderLevel : kShaderLevelFixed;
    if (!std::exchange(model.frameMark, true)) {
        AnimateMaterials(model);
        ChooseLights(model, mode);
    }
    mesh.lightBlock = model.lightSelection;
    agDrawMeshObject(mesh, TexturesOf(model), mode, fog);
}

void agDrawMeshSpecialPass(AgMeshObject& mesh, const SpecialPassDescriptor& descriptor) {
    if (!Drawable(mesh)) return;
    if (descriptor.culling == AgSpecialCulling::Now) agCullMeshObject(mesh, *mesh.record, nullptr);
    if (descriptor.culling != AgSpecialCulling::None && mesh.drawFlags != 0) return;

    AgModel& model = *mesh.model;
    if (!std::exchange(model.frameMark, true)) agDisableLights();
    mesh.lightBlock = model.lightSelection;
    agDrawMeshObjectSpecial(mesh, TexturesOf(model), descriptor);
}

void agBindMeshChannel(AgMeshObject& mesh, const AgMeshRecord& record, std::int32_t entry, int channel) {
    AgMorphState& state = mesh.channels[channel];
    if (entry < 0 || entry == AgAnimationSet::kNoChannel || entry >= std::ssize(record.morphChannels)) {
        state.entry = state.target = kNoIndex;
        return;
    }
    const AgMorphEntry& played = record.morphChannels[entry].entries.front();
    state.entry = entry;
    state.target = played.target;
    state.sequence = played.targetCount > 1;
}

void agSetMeshChannelTime(AgMeshObject& mesh, AgMeshRecord& record, float time, int channel) {
    AgMorphState& state = mesh.channels[channel];
    if (state.entry < 0) return;
    AgCurveValue& weight = record.morphChannels[state.entry].entries.front().weight;
    state.weight = std::max(0.0f, agEvalCurveValue(weight, mesh.model->data->envelopes, time));
}

float agBoundsRadius(const AgBounds& bounds, const Mat4& transform) {
    float radius = 0;
    for (const Vec3& corner : CornersOf(bounds)) radius = std::max(radius, Length(TransformPoint(corner, transform)));
    return radius;
}

float agMeshRadius(const AgMeshObject& mesh, const Mat4& transform) {
    return mesh.node && mesh.record ? agBoundsRadius(mesh.record->bounds, transform) : 0;
}
