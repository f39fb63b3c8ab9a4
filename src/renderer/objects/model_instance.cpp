#include "renderer/objects/model_instance.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "renderer/model/orientation.h"
#include "renderer/objects/factory.h"
#include "renderer/particles/emitter.h"

namespace {

void AttachByIndex(AgModel& model, std::int32_t node, AgAttachment object) {
    if (node >= 0) agAttachToNode(model.nodes[node], object);
}

/// Room for every part first, so that a part once made is always held by the instance and goes with it.
void ReserveParts(AgModel& model, const AgModelImage& image) {
    model.nodes.reserve(image.nodes.size());
    model.meshes.reserve(image.meshes.size());
    model.lights.reserve(image.lights.size());
    model.cameras.reserve(image.cameras.size());
    model.emitters.reserve(image.emitters.size());
}

void BuildNodes(AgModel& model, const AgModelImage& image) {
    for (const AgNodeRecord& record : image.nodes) {
        AgNode* node = model.nodes.emplace_back(agCreateNode());
        if (!record.tracks.empty()) {
            agInitNodeAnimation(node->animation.emplace(), record.tracks.front(), image.envelopes);
            node->animation->name = record.name;
        }
        if (record.extraAngles != Vec3{}) {
            const auto [aboutY, aboutX, aboutZ] = record.extraAngles;
            node->extraRotation = agBuildRotationXYZ({aboutX, aboutY, aboutZ});
        }
    }
    for (std::size_t i = 0; i < image.nodes.size(); ++i) {
        const std::int32_t parent = image.nodes[i].parent;
        parent < 0 ? agUnparentNode(model.nodes[i]) : agReparentNode(model.nodes[i], model.nodes[parent]);
    }
}

void BuildMeshes(AgModel& model, AgModelImage& image) {
    for (AgMeshRecord& record : image.meshes) {
        AgMeshObject* mesh = model.meshes.emplace_back(agCreateMeshObject(record));
        mesh->model = &model;
        AttachByIndex(model, record.node, mesh);
    }
}

void BindPartTables(AgModel& model, AgMeshSet& meshSet) {
    if (meshSet.partTables.empty()) {
        for (const AgMeshSourceTable& table : meshSet.sourceTables) {
            model.ownPartTables.push_back(agCreatePartTable(table));
        }
    }
    std::vector<AgMeshPartTable>& partTables = meshSet.partTables.empty() ? model.ownPartTables : meshSet.partTables;
    for (std::size_t i = 0; i < meshSet.sourceTables.size(); ++i) {
        model.meshes[i]->sourceTable = &meshSet.sourceTables[i];
        model.meshes[i]->partTable = &partTables[i];
    }
}

AgLightKind KindOf(const AgLightRecord& record) {
    switch (record.kind) {
        case AgModelLightKind::Directional: return AgLightKind::Directional;
        case AgModelLightKind::Point: return AgLightKind::Point;
        case AgModelLightKind::Spot: return AgLightKind::Spot;
    }
    return AgLightKind::None;
}

void BuildLights(AgModel& model, const AgModelImage& image) {
    for (const AgLightRecord& record : image.lights) {
        AgLight* light = model.lights.emplace_back(agCreateLight());
        *light = {.kind = KindOf(record), .ofModel = true, .group = record.group};
        if (light->kind == AgLightKind::Directional) {
            light->direction = record.pointsDown ? Vec3{0, -1, 0} : Vec3{0, 0, 1};
        }
        AttachByIndex(model, record.node, light);
    }
}

void BuildCameras(AgModel& model, AgModelImage& image) {
    for (AgCameraRecord& record : image.cameras) {
        AgCamera* camera = model.cameras.emplace_back(agCreateCamera());
        camera->record = &record;
        if (record.target >= 0) camera->target = model.nodes[record.target];
        AttachByIndex(model, record.node, camera);
    }
}

void BuildEmitters(AgModel& model, AgModelImage& image) {
    for (AgEmitterRecord& record : image.emitters) {
        AttachByIndex(model, record.node, model.emitters.emplace_back(agCreateEmitter(record, model)));
    }
}

void SizeMaterialArrays(AgModel& model) {
    model.materialTimes.resize(model.data->materials.size());
    model.materialStates.resize(model.data->materials.size());
}

template <typename Object>
void DestroyAll(std::vector<Object*>& objects, void (*destroy)(Object*&)) {
    for (Object*& object : objects) destroy(object);
    objects.clear();
}

void Play(NodeAnimation& animation, const AgNodeRecord& record, const AgModelImage& image, float positionFactor) {
    animation.track = &record.tracks.front();
    animation.envelopes = image.envelopes;
    animation.positionFactor = positionFactor;
    animation.evaluatedOnce = false;
}

/// The node's distance from its parent at rest: as recorded, or else where its track begins.
float RestLength(const AgNodeRecord& record, const AgModelImage& image) {
    if (const float recorded = Length(record.restOffset); recorded != 0) return recorded;

    Vec3 start;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const std::int32_t curve = record.tracks.front().position[axis];
        if (curve >= 0 && !image.envelopes[curve].keys.empty()) start[axis] = image.envelopes[curve].keys.front().value;
    }
    return Length(start);
}

}  // namespace

bool agBuildModelInstance(AgModel* model, AgMeshSet* meshSet) {
    model->meshSet = meshSet;
    model->data = meshSet->image;
    AgModelImage& image = *meshSet->image;

    try {
        ReserveParts(*model, image);
        BuildNodes(*model, image);
        BuildMeshes(*model, image);
        BuildLights(*model, image);
        BuildCameras(*model, image);
        BuildEmitters(*model, image);
        SizeMaterialArrays(*model);
        BindPartTables(*model, *meshSet);
        agRestoreInstanceBuffers(model);
        agSetInstanceTime(model, model->time);
    } catch (const std::bad_alloc&) {
        std::fputs("Dead!!!!!!!!!!!!!!!!!!!!!\n", stdout);
        return false;
    }
    if (image.translucent) model->drawGroup = AgDrawPass::Translucent;
    return true;
}

void agReleaseModelInstance(AgModel* model) {
    DestroyAll(model->meshes, agDestroyMeshObject);
    DestroyAll(model->lights, agDestroyLight);
    DestroyAll(model->cameras, agDestroyCamera);
    DestroyAll(model->emitters, agDestroyEmitter);
    DestroyAll(model->nodes, agDestroyNode);
    model->ownPartTables.clear();
}

void agSetInstanceTime(AgModel* model, float time) {
    agSelectInstanceChannelSet(model, 0, 0);
    for (int channel = 0; channel < kMorphChannelCount; ++channel) agSetChannelTime(model, time, channel);
    std::ranges::fill(model->materialTimes, time);
    for (AgNode* node : model->nodes) {
        if (!node->animation) continue;
        node->animation->time = time;
        agUpdateNodeAnimation(node);
    }
    agEvaluateInstance(model);
}

void agSelectInstanceChannelSet(AgModel* model, std::int32_t set, int channel) {
    const std::vector<AgAnimationSet>& sets = model->data->animationSets;
    if (set >= std::ssize(sets)) return;

    model->channelSet[channel] = set;
    for (std::size_t i = 0; i < model->meshes.size(); ++i) {
        AgMeshObject& mesh = *model->meshes[i];
        const bool listed = set >= 0 && i < sets[set].meshChannels.size();
        if (mesh.record) agBindMeshChannel(mesh, *mesh.record, listed ? sets[set].meshChannels[i] : kNoIndex, channel);
    }
}

void agSetChannelTime(AgModel* model, float time, int channel) {
    if (model->channelSet[channel] < 0) return;
    model->channelTime[channel] = time;
    for (AgMeshObject* mesh : model->meshes) {
        if (mesh->record) agSetMeshChannelTime(*mesh, *mesh->record, time, channel);
    }
}

void agEvaluateInstance(AgModel* model) {
    for (AgMeshObject* mesh : model->meshes) {
        if (!mesh->node || !mesh->node->animation) continue;
        const NodeAnimation& animation = *mesh->node->animation;
        const std::int32_t curve = animation.track->transparency;
        if (curve >= 0) mesh->transparency = agEvalEnvelope(animation.envelopes[curve], model->time);
    }

    AgModelImage& image = *model->meshSet->image;
    for (std::size_t i = 0; i < model->lights.size(); ++i) {
        agEvaluateModelLight(*model->lights[i], image.lights[i], image.envelopes, model->time);
    }
    for (AgCamera* camera : model->cameras) {
        agEvalCurveValue(camera->record->parameter, image.envelopes, model->time);
        agEvalCurveValue(camera->record->lens, image.envelopes, model->time);
    }
}

void agApplyMotion(AgModel* model, std::shared_ptr<const AgModelImage> motion) {
    const AgModelImage& image = *model->meshSet->image;
    for (std::size_t i = 0; i < image.nodes.size(); ++i) {
        if (model->nodes[i]->animation) Play(*model->nodes[i]->animation, image.nodes[i], image, 1);
    }
    model->motion = std::move(motion);
    if (!model->motion) return;

    for (const AgNodeRecord& source : model->motion->nodes) {
        const auto own = std::ranges::find(image.nodes, source.name, &AgNodeRecord::name);
        if (own == image.nodes.end() || own->tracks.empty() || source.tracks.empty()) continue;

        const float ownLength = RestLength(*own, image);
        const float sourceLength = RestLength(source, *model->motion);
        const float factor = ownLength != 0 && sourceLength != 0 ? ownLength / sourceLength : 1;
        Play(*model->nodes[own - image.nodes.begin()]->animation, source, *model->motion, factor);
    }
}

void agSetInstanceModelData(AgModel* model, const std::shared_ptr<AgModelImage>& data) {
    if (!data || data == model->data) return;
    model->data = data;
    SizeMaterialArrays(*model);
    for (std::size_t i = 0; i < model->meshes.size(); ++i) {
        model->meshes[i]->record = i < data->meshes.size() ? &data->meshes[i] : nullptr;
    }
}

float agInstanceRadius(const AgModel* model, const Mat4& basis) {
    const Mat4 toBasis = InverseRigid(basis);
    float radius = 0;
    for (const AgMeshObject* mesh : model->meshes) {
        if (!mesh->node || !agMeshHasSources(*mesh)) continue;
        radius = std::max(radius, agMeshRadius(*mesh, mesh->node->world * toBasis));
    }
    for (const Emitter* emitter : model->emitters) {
        if (emitter->node) radius = std::max(radius, agBoundsRadius(emitter->Bounds(), emitter->node->world * toBasis));
    }
    return radius;
}

void agRestoreInstanceBuffers(AgModel* model) {
    if (model->ownPartTables.empty()) return;
    for (AgMeshObject* mesh : model->meshes) agRestoreMeshObjectBuffers(*mesh);
}

void agInvalidateInstanceBuffers(AgModel* model) {
    if (model->ownPartTables.empty()) return;
    for (AgMeshObject* mesh : model->meshes) agReleaseMeshObjectBuffers(*mesh);
}
