#include "renderer/objects/factory.h"

#include <memory>
#include <new>
#include <utility>

#include "renderer/particles/emitter.h"

// Callers and lists hold plain handles. This file alone allocates and frees what they point to.

namespace {

template <typename Object>
Object* Listed(AgList<Object>& list) {
    auto object = std::make_unique<Object>();
    agListPush(list, object.get());
    return object.release();
}

template <typename Object>
void Detach(Object* object) {
    if (object && object->node) agDetachFromNode(object->node, object);
}

template <typename Object>
void DetachAndFree(Object*& object) {
    Detach(object);
    delete std::exchange(object, nullptr);
}

/// A part of an instance is destroyed by that instance, whose arrays would otherwise be left pointing at nothing.
struct AttachmentDestroyer {
    void operator()(AgModel* model) const { agDestroyModelObject(model); }
    void operator()(AgMeshObject* mesh) const { mesh->model ? Detach(mesh) : agDestroyMeshObject(mesh); }
    void operator()(AgLight* light) const { light->ofModel ? Detach(light) : agDestroyLight(light); }
    void operator()(AgCamera* camera) const { camera->record ? Detach(camera) : agDestroyCamera(camera); }
    void operator()(Emitter* emitter) const { Detach(emitter); }
};

void FreeIfAbandoned(AgMeshSet* meshSet) {
    if (!meshSet->retired || !meshSet->instances.empty()) return;
    agDestroyMeshSet(meshSet);
    delete meshSet;
}

bool LinkInstance(AgModel* model, AgMeshSet* meshSet) {
    try {
        agListPush(agRenderLists().instances, model);
        agListPush(meshSet->instances, model);
        return true;
    } catch (const std::bad_alloc&) {
        agListRemove(agRenderLists().instances, model);
        return false;
    }
}

}  // namespace

AgNode* agCreateNode(AgNode* parent) {
    AgNode* node = Listed(parent ? parent->children : agRenderLists().rootNodes);
    node->parent = parent;
    return node;
}

void agDestroyNode(AgNode*& node) {
    if (!node) return;
    // The handle may lie inside an object that is about to go.
    AgNode* const doomed = std::exchange(node, nullptr);

    while (!doomed->children.empty()) agReparentNode(doomed->children.front(), nullptr);
    agUnparentNode(doomed);
    while (!doomed->attachments.empty()) std::visit(AttachmentDestroyer{}, AgAttachment(doomed->attachments.front()));
    for (AgCamera* camera : agRenderLists().cameras) {
        if (camera->target == doomed) camera->target = nullptr;
    }
    delete doomed;
}

AgLight* agCreateLight() {
    return Listed(agRenderLists().lights);
}

void agDestroyLight(AgLight*& light) {
    agListRemove(agRenderLists().lights, light);
    DetachAndFree(light);
}

AgCamera* agCreateCamera() {
    AgCamera* camera = Listed(agRenderLists().cameras);
    agSetActiveCamera(camera);
    return camera;
}

void agDestroyCamera(AgCamera*& camera) {
    if (!camera) return;
    AgList<AgCamera>& cameras = agRenderLists().cameras;
    agListRemove(cameras, camera);
    if (camera->active && !cameras.empty()) agSetActiveCamera(cameras.front());
    DetachAndFree(camera);
}

AgMeshSet* agCreateRenderObject5(std::shared_ptr<AgModelImage> image) {
    if (!image) return nullptr;
    AgMeshSet* meshSet = Listed(agRenderLists().meshSets);
    agBuildMeshSet(meshSet, std::move(image));
    return meshSet;
}

AgMeshSet* agCreateRenderObject5(std::span<const std::uint8_t> file) {
    return agCreateRenderObject5(agRelocateModelImage(file));
}

AgMeshSet* agCreateMeshSetObject(std::span<const std::uint8_t> prebuiltFile) {
    return agCreateRenderObject5(agRelocatePrebuiltModelImage(prebuiltFile));
}

void agDestroyRenderObject5(AgMeshSet*& meshSet) {
    if (!meshSet) return;
    agListRemove(agRenderLists().meshSets, meshSet);
    meshSet->retired = true;
    FreeIfAbandoned(std::exchange(meshSet, nullptr));
}

AgModel* agCreateModelObject(AgMeshSet* meshSet) {
    if (!meshSet) return nullptr;
    auto model = std::unique_ptr<AgModel>(new (std::nothrow) AgModel);
    if (!model) return nullptr;
    // An instance that could not be built is linked nowhere. What it made is released with it, since its lights and
    // cameras already stand in the renderer's lists and would otherwise outlive the records they point into.
    if (!agBuildModelInstance(model.get(), meshSet) || !LinkInstance(model.get(), meshSet)) {
        agReleaseModelInstance(model.get());
        return nullptr;
    }
    return model.release();
}

void agDestroyModelObject(AgModel*& model) {
    if (!model) return;
    AgMeshSet* const meshSet = model->meshSet;
    agListRemove(meshSet->instances, model);
    agListRemove(agRenderLists().instances, model);
    agReleaseModelInstance(model);
    DetachAndFree(model);
    FreeIfAbandoned(meshSet);
}

AgMeshObject* agCreateMeshObject(AgMeshRecord& record) {
    return new AgMeshObject{.record = &record, .nameFlags = agMeshNameFlags(record.name)};
}

void agDestroyMeshObject(AgMeshObject*& mesh) {
    DetachAndFree(mesh);
}

Emitter* agCreateEmitter(AgEmitterRecord& definition, AgModel& instance) {
    return new Emitter(definition, instance);
}

void agDestroyEmitter(Emitter*& emitter) {
    DetachAndFree(emitter);
}
