#pragma once

#include <functional>
#include <string>

#include "renderer/model/model_image.h"

/// Small models of one mesh with one white, matte material and one set of texture coordinates.
namespace test {

struct SurfacePoint {
    Vec3 position, normal;
};

/// A surface over (u, v) in 0..1, which are also its coordinates. Seen from the front, u runs right and v down.
AgModelImage GridModel(int columns, int rows, const std::function<SurfacePoint(float u, float v)>& pointAt);

/// In the x-y plane, facing -z.
AgModelImage QuadModel(float halfEdge = 1, int divisions = 1);
AgModelImage SphereModel(float radius = 1, int columns = 32, int rows = 16);

/// Binds the mesh to the last two of `boneCount` bones: to that of node 0 below y = -0.5, to that of its child,
/// node 1, above y = 0.5, and to both in between. The joint is at the origin.
AgModelImage WithBones(AgModelImage model, int boneCount = 2);

/// Adds a layer with a texture of its own to the material.
AgMaterialLayer& AddLayer(AgModelImage& model, AgLayerKind kind, const std::string& textureName);

/// Gives every corner the same vertex colour.
void AddVertexColour(AgModelImage& model, const Vec4& colour);

}  // namespace test
