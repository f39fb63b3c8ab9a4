#pragma once

#include <span>
#include <vector>

#include "renderer/draw/special_pass.h"
#include "renderer/objects/mesh_object.h"
#include "renderer/parts/processor_skinning.h"

struct TextureRecord;

// Draws one mesh of an instance that is attached to a node. Without a device, a record or a part table, nothing is
// drawn. `textures` has an entry for each texture of the instance's image, or is empty.

/// Lit, with the instance's `materialStates`. `mode` is the shader level that the mesh asks for; 0 is unlit.
void agDrawMeshObject(AgMeshObject& mesh, std::span<TextureRecord* const> textures, std::uint32_t mode, AgFogLevel fog);

void agDrawMeshObjectSpecial(AgMeshObject& mesh, std::span<TextureRecord* const> textures,
                             const SpecialPassDescriptor& descriptor);

/// What the mesh's channels ask for now: up to three targets, in the order in which they apply.
std::vector<AgMorph> agSelectMorphTargets(const AgMeshObject& mesh);
