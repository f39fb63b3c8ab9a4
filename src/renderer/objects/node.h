#pragma once

#include <optional>
#include <variant>

#include "core/util/math.h"
#include "renderer/model/node_animation.h"
#include "renderer/objects/render_lists.h"

struct AgMeshObject;
struct Emitter;

/// An object that takes its place in the world from a node.
using AgAttachment = std::variant<AgModel*, AgMeshObject*, AgLight*, AgCamera*, Emitter*>;

/// A transform in the scene's hierarchy.
struct AgNode {
    AgNode* parent = nullptr;
    AgList<AgNode> children;
    std::vector<AgAttachment> attachments;  ///< Newest first.
    std::optional<NodeAnimation> animation;
    Mat4 local = Mat4::Identity();
    Mat4 world = Mat4::Identity();      ///< As of the last update.
    std::optional<Mat4> extraRotation;  ///< Turns the animated pose, but not its position.
    bool dirty = true;                  ///< `local` or `parent` has changed.

    Vec3 WorldPosition() const { return world[3].Xyz(); }
};

/// An object is attached to one node at most, so it leaves the one it was on. A model also hangs its top nodes
/// under `node`, and lends `node` to its meshes that have none.
void agAttachToNode(AgNode* node, AgAttachment object);
/// Does nothing when the object is not attached to `node`.
void agDetachFromNode(AgNode* node, AgAttachment object);

/// Without a parent, the node joins the root list.
void agReparentNode(AgNode* node, AgNode* parent);
/// Leaves the node without a parent and in no list, so that nothing updates it until it gets a parent again.
void agUnparentNode(AgNode* node);

/// Recomputes the world matrices of the node and of everything below it.
void agUpdateNodeTransform(AgNode* node);
/// The same for everything below a node whose world matrix was just changed.
void agUpdateChildren(AgNode* node);
void agUpdateAllNodes();

/// Brings `local` to the animation's time, unless that is the time it was last brought to.
void agUpdateNodeAnimation(AgNode* node);
