#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "renderer/model/model_image.h"
#include "renderer/textures/texture_record.h"

/// How a model asks for one frame of a texture: by the frame's name, its alpha image's name (empty for none) and the
/// kind of the layer that draws it. Gives a record of the texture manager with its count raised.
using AgTextureRequest =
    std::function<TextureRecord*(const std::string& name, const std::string& alphaName, AgTextureTag tag)>;

/// Which layers without a texture a load takes out of the materials; those behind move down.
enum class AgBareLayers {
    Keep,
    First,  ///< The first of each material, and only at the model's first load that asks for it.
    Every,
};

struct AgModelTextureSource {
    AgTextureRequest request;  ///< Null: by the names in the image, with four mip levels.
    AgBareLayers bareLayers = AgBareLayers::First;
};

/// Owns the textures of one model: it asks for them, and gives them back to the texture manager.
class AgModelTextures {
public:
    AgModelTextures() = default;
    AgModelTextures(const AgModelTextures&) = delete;
    AgModelTextures& operator=(const AgModelTextures&) = delete;
    ~AgModelTextures() { Release(); }

    /// Takes every texture that a drawn layer uses, then lets go of those held before. Height images become normal
    /// maps only with `bumpMapping`.
    void Load(AgModelImage& image, bool bumpMapping, const AgModelTextureSource& source);
    /// Asks again as the last load did, leaving the layers as they are.
    void Reload(AgModelImage& image, bool bumpMapping);
    void Release();
    /// Frees the image files that the textures keep in memory; the textures stay.
    void FreeFileCopies();

    bool Loaded() const { return !handles_.empty(); }

    /// For each texture of the image, its first frame; null for one that no layer draws.
    std::span<TextureRecord* const> Handles() const { return handles_; }

private:
    struct Use;

    static std::vector<Use> FindUses(AgModelImage& image, AgBareLayers bareLayers);
    TextureRecord* Acquire(const AgModelImage& image, const AgModelTexture& texture, const Use& use);

    std::vector<TextureRecord*> handles_;
    std::vector<std::shared_ptr<TextureRecord>> held_;  ///< Every frame, once for each time it was asked for.
    AgTextureRequest request_;
    bool firstBareLayersRemoved_ = false;  ///< Stays set through a release.
};

/// A bump layer's image is turned into a normal map, so it cannot also serve another kind of layer. Gives each such
/// texture a copy at the end of the image's table and points the bump layers at it. Repeating it changes nothing.
void agExtendBumpTextureTable(AgModelImage& image);
