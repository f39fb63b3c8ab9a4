#include "physics/scene/items/mesh_element.h"

#include "renderer/objects/factory.h"

MeshElement::MeshElement(ByteSpan modelImage, ModelKind kind) : kind_(kind) {
    if (kind == ModelKind::Full) meshSet_ = agCreateRenderObject5(modelImage);
    if (kind == ModelKind::Prebuilt) meshSet_ = agCreateMeshSetObject(modelImage);
}

MeshElement::~MeshElement() {
    agDestroyRenderObject5(meshSet_);
}

void MeshElement::RebuildMeshSet() {
    if (!meshSet_) return;
    std::shared_ptr<AgModelImage> image = meshSet_->image;
    agDestroyRenderObject5(meshSet_);
    meshSet_ = agCreateRenderObject5(std::move(image));
}

MeshElement& MeshList::CreateMesh(ByteSpan modelImage, ModelKind kind) {
    return AppendNew(std::make_unique<MeshElement>(modelImage, kind), "mesh");
}
