#include "core/app/frame_textures.h"

#include "core/util/pel_file_mng.h"
#include "renderer/textures/texture_loader.h"

namespace {

constexpr int kStageMipLevels = 4;

std::string InTextureDirectory(std::string_view name) {
    return name.empty() ? std::string() : std::string(kTextureDirectory) + agStripDirectory(name);
}

/// The loader gives a name with "_nmip" one level whatever is asked.
TextureRecord* FromTextureDirectory(const std::string& name, const std::string& alphaName, AgTextureTag tag) {
    return agFindOrCreateTextureByName(InTextureDirectory(name), InTextureDirectory(alphaName), tag, kStageMipLevels);
}

}  // namespace

Bytes LoadTextureFile(std::string_view name) {
    const std::string fileName = agStripDirectory(name);
    return fileName.empty() ? Bytes() : PelLoadFile(agGetTexturePath() + fileName).value_or(Bytes());
}

TextureRecord* CreateTexturePair(std::string_view colourName, std::string_view alphaName, AgTextureTag tag) {
    const Bytes colour = LoadTextureFile(colourName);
    const Bytes alpha = LoadTextureFile(alphaName);
    return agFindOrCreateTextureDefault({colour, alpha, colourName, alphaName}, tag);
}

TextureRecord* CreateTextureFromFile(std::string_view name) {
    Bytes file = LoadTextureFile(name);
    if (file.empty()) file = PelLoadFile(name.substr(name.starts_with('/') ? 1 : 0)).value_or(Bytes());
    return agFindOrCreateTextureDefault({.data = file, .name = name});
}

void BuildModelTextures(AgMeshSet& model) {
    agLoadMeshSetTextures(&model, {.request = CreateTexturePair, .bareLayers = AgBareLayers::Every});
}

void RebuildAllModelTextures() {
    for (AgMeshSet* model : agGetMeshSetList()) BuildModelTextures(*model);
}

void LoadTextureSet(AgMeshSet* set) {
    if (!set) return;
    agSetTexturePath(kTextureDirectory);
    agReloadMeshSetTextures(set, {.request = FromTextureDirectory, .bareLayers = AgBareLayers::Keep});
}

void ReleaseTextureSet(AgMeshSet* set) {
    if (set) agFreeMeshSetTextureCopies(set);
}
