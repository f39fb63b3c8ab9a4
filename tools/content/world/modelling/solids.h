#pragma once

#include "content/formats/model/model_builder.h"
#include "content/formats/zws/zws_writer.h"

// Models are made in the render frame (y up), while a scene file places things in the physics frame (y down).

namespace content {

constexpr Vec3 ToPhysics(const Vec3& v) {
    return {v.x, -v.y, v.z};
}

/// A model of one mesh on one node.
struct SimpleModel {
    SimpleModel() : mesh(model.AddMesh("mesh", model.AddNode("root"))) {}
    SimpleModel(const SimpleModel&) = delete;

    /// A material that shows `texture`.
    int Textured(const char* texture) { return model.AddMaterial({1, 1, 1}, model.AddTexture(texture)); }

    ModelBuilder model;
    MeshBuilder& mesh;
};

/// A mesh item that serves both to collide and to be drawn. The model is one closed, convex shell; the item's offset
/// is its centre of mass, where a simplex that uses it must be placed.
ZwsMesh SolidMesh(const ModelBuilder& model);
/// The same for a plain box around the origin.
ZwsMesh BoxMesh(const Vec3& halfSize);

/// Per unit mass, the same about every axis.
constexpr Vec3 EvenInertia(float inertia) {
    return {inertia, inertia, inertia};
}

}  // namespace content
