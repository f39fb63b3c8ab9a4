#pragma once

#include <cstdint>
#include <span>

#include "renderer/model/material_record.h"
#include "renderer/model/mesh_record.h"
#include "renderer/parts/mesh_source.h"

// Turns the indexed faces of a loaded mesh into interleaved vertices. Bump faces must have their tangent frames
// (see agBuildTangentFrames). A source that would outgrow 16-bit indices continues in a further one.

/// For a mesh without bones: one source for each material and blend kind, in that order.
void agBuildRigidSources(AgMeshSourceTable& table, const AgMeshRecord& mesh,
                         std::span<const AgMaterialRecord> materials, bool withNormals);

/// For a mesh with bones: one source for each material, its vertices carrying palette indices.
void agBuildSkinnedSources(AgMeshSourceTable& table, const AgMeshRecord& mesh,
                           std::span<const AgMaterialRecord> materials, bool withNormals);

/// Packs up to four bones into palette indices, the first in the lowest byte. Bone b is palette entry b + 1;
/// entry 0 is the mesh's own node, and fills the unused bytes.
std::uint32_t agMakeBlendIndices(std::span<const std::int32_t> bones);

/// The first face that uses a material settles these two for all its faces.
int agMaterialTexCoordCount(int material, std::span<const AgFace> faces);
bool agMaterialHasColours(int material, std::span<const AgFace> faces);
