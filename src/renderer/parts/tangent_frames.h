#pragma once

#include <span>

#include "renderer/model/material_record.h"
#include "renderer/model/mesh_record.h"

/// Gives every face of a bump-mapped material three more index sets: the tangent, the binormal and the normal at
/// each corner, as vectors of the mesh. The tangent is the way the bump layer's u grows, the binormal that of v.
///
/// With `average`, faces that share a corner (position, normal and coordinates) share its frame, which is then made
/// orthonormal about the vertex normal. A mesh that has frames already is left alone.
void agBuildTangentFrames(AgMeshRecord& mesh, std::span<const AgMaterialRecord> materials, bool average = true);
