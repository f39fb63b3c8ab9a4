#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "renderer/objects/camera.h"
#include "renderer/objects/light.h"
#include "renderer/objects/mesh_set.h"
#include "renderer/objects/model_instance.h"
#include "renderer/objects/node.h"

/// Makes and destroys render objects. None of it needs a device.
///
/// An object lives until its `Destroy`, or until the node that it is attached to is destroyed. Every `Destroy` takes
/// the object off its node and out of the lists, sets the handle to null, and ignores a null handle.

/// Without a parent, the node joins the root list.
AgNode* agCreateNode(AgNode* parent = nullptr);
/// Destroys what is attached to the node; its children become roots.
void agDestroyNode(AgNode*& node);

AgLight* agCreateLight();
void agDestroyLight(AgLight*& light);

/// The new camera becomes the active one.
AgCamera* agCreateCamera();
/// When the active camera goes, the newest that remains takes over.
void agDestroyCamera(AgCamera*& camera);

/// A mesh set from an image that is loaded already, which it shares. Null for a null image.
AgMeshSet* agCreateRenderObject5(std::shared_ptr<AgModelImage> image);
/// A mesh set from a model file in the full form, or in the prebuilt form. Null when the file is refused.
AgMeshSet* agCreateRenderObject5(std::span<const std::uint8_t> file);
AgMeshSet* agCreateMeshSetObject(std::span<const std::uint8_t> prebuiltFile);
/// Instances that remain stay usable.
void agDestroyRenderObject5(AgMeshSet*& meshSet);

/// An instance at time 0. It shows once it is attached to a node. Null for a null mesh set, and when there is no
/// memory for it.
AgModel* agCreateModelObject(AgMeshSet* meshSet);
void agDestroyModelObject(AgModel*& model);

// The parts of an instance, made and destroyed by it.

AgMeshObject* agCreateMeshObject(AgMeshRecord& record);
void agDestroyMeshObject(AgMeshObject*& mesh);

Emitter* agCreateEmitter(AgEmitterRecord& definition, AgModel& instance);
void agDestroyEmitter(Emitter*& emitter);
