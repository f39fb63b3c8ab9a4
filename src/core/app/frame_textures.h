#pragma once

#include <string_view>

#include "core/util/byte_reader.h"
#include "renderer/objects/mesh_set.h"
#include "renderer/textures/texture_manager.h"

/// When the textures of models are loaded and let go, and from where. Files come from the data archive or the disk.

inline constexpr std::string_view kTextureDirectory = "../data/media/texture/";

/// The file of that name in the renderer's texture folder, whatever folders `name` has. Empty when it is missing.
Bytes LoadTextureFile(std::string_view name);

// These two keep a copy of the files in the texture, so that a new device needs no disk.

/// `alphaName` may be empty.
TextureRecord* CreateTexturePair(std::string_view colourName, std::string_view alphaName, AgTextureTag tag);
/// A file that is not in the texture folder is looked for under `name` itself, less a leading slash.
TextureRecord* CreateTextureFromFile(std::string_view name);

/// The copies go with the last use.
inline void ReleaseTexture(const TextureRecord* texture) {
    agReleaseTexture(texture);
}

/// Gives a model its textures, unless it has them: pairs of one level, each with its files in memory. Every layer
/// of its materials without a texture goes.
void BuildModelTextures(AgMeshSet& model);
void RebuildAllModelTextures();

/// Replaces the textures of a set by the files of the same names in `kTextureDirectory`, with four mip levels (one
/// for a name with "_nmip").
void LoadTextureSet(AgMeshSet* set);
/// Frees the files that the set's textures keep in memory; the textures themselves stay. Both take null.
void ReleaseTextureSet(AgMeshSet* set);
