#include "renderer/objects/node.h"

#include "renderer/objects/model_instance.h"
#include "renderer/particles/emitter.h"

namespace {

AgNode*& NodeOf(AgAttachment object) {
    return std::visit([](auto* attached) -> AgNode*& { return attached->node; }, object);
}

AgList<AgNode>& ListUnder(AgNode* parent) {
    return parent ? parent->children : agRenderLists().rootNodes;
}

void HangModel(AgModel& model, AgNode* node) {
    for (AgNode* part : model.nodes) {
        if (!part->parent) agReparentNode(part, node);
    }
    for (AgMeshObject* mesh : model.meshes) {
        if (!mesh->node) mesh->node = node;
    }
}

void UnhangModel(AgModel& model, const AgNode* node) {
    for (AgNode* part : model.nodes) {
        if (part->parent == node) agUnparentNode(part);
    }
    for (AgMeshObject* mesh : model.meshes) {
        if (mesh->node == node) mesh->node = nullptr;
    }
}

}  // namespace

void agAttachToNode(AgNode* node, AgAttachment object) {
    if (AgNode* previous = NodeOf(object)) agDetachFromNode(previous, object);
    node->attachments.insert(node->attachments.begin(), object);
    NodeOf(object) = node;
    if (AgModel** model = std::get_if<AgModel*>(&object)) HangModel(**model, node);
}

void agDetachFromNode(AgNode* node, AgAttachment object) {
    if (std::erase(node->attachments, object) == 0) return;
    NodeOf(object) = nullptr;
    if (AgModel** model = std::get_if<AgModel*>(&object)) UnhangModel(**model, node);
}

void agReparentNode(AgNode* node, AgNode* parent) {
    agUnparentNode(node);
    // Its parent only once it is among the children, so that a node never names a parent that does not know it.
    agListPush(ListUnder(parent), node);
    node->parent = parent;
}

void agUnparentNode(AgNode* node) {
    agListRemove(ListUnder(node->parent), node);
    node->parent = nullptr;
    node->dirty = true;
}

void agUpdateNodeTransform(AgNode* node) {
    node->world = node->parent ? node->local * node->parent->world : node->local;
    agUpdateChildren(node);
    if (node->parent) node->parent->dirty = false;
}

void agUpdateChildren(AgNode* node) {
    for (AgNode* child : node->children) agUpdateNodeTransform(child);
}

void agUpdateAllNodes() {
    for (AgNode* root : agRenderLists().rootNodes) agUpdateNodeTransform(root);
}

void agUpdateNodeAnimation(AgNode* node) {
    if (!node->animation || node->animation->time == node->animation->lastTime) return;
    if (!agUpdateNodeAnimationObject(*node->animation, node->local)) return;

    node->dirty = true;
    // Only a fresh pose is turned: one that was kept has been turned before.
    if (node->extraRotation) {
        const Vec4 translation = node->local[3];
        node->local = node->local * *node->extraRotation;
        node->local[3] = translation;
    }
}
