#pragma once

#include <span>

#include "renderer/draw/material_binding.h"
#include "renderer/draw/special_pass.h"
#include "renderer/objects/mesh_object.h"
#include "renderer/parts/processor_skinning.h"

/// Parts of one mesh that the same matrices move, with what their drawing reads of the model.
struct AgPartList {
    std::span<AgMeshPart> parts;
    std::span<const Mat4> matrices;  ///< The bone palette, or the one world matrix; never empty.
    std::span<const AgMorph> morphs;
    std::span<const AgMaterialRecord> materials;
    AgTextureTable textures;
};

// There must be a device. Parts without buffers are passed over.

/// Runs all the passes that each part's material needs. `colours` has an entry for each material.
void agDrawLitParts(const AgPartList& list, std::span<const gfx::Material> colours, const AgMaterialUse& use,
                    AgFogLevel fog);

void agDrawSpecialParts(const AgPartList& list, const SpecialPassDescriptor& descriptor);
