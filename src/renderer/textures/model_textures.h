#pragma once

#include <memory>
#include <span>
#include <vector>

#include "renderer/model/model_image.h"
#include "renderer/textures/texture_record.h"

/// Owns the textures of one model: it asks the texture manager for them by name, and gives them back.
class AgModelTextures {
public:
    AgModelTextures() = default;
    AgModelTextures(const AgModelTextures&) = delete;
    AgModelTextures& operator=(const AgModelTextures&) = delete;
    ~AgModelTextures() { Release(); }

    /// Takes every texture that a drawn layer uses, then lets go of those held before. Height images become normal
    /// maps only with `bumpMapping`. The first load removes from each material its first layer without a texture;
    /// later ones leave the layers as they are.
    void Load(AgModelImage& image, bool bumpMapping);
    void Release();

    bool Loaded() const { return !handles_.empty(); }

    /// For each texture of the image, its first frame; null for one that no layer draws.
    std::span<TextureRecord* const> Handles() const { return handles_; }

private:
    struct Use;

    static std::vector<Use> FindUses(AgModelImage& image, bool removeBareLayer);
    TextureRecord* Acquire(const AgModelImage& image, const AgModelTexture& texture, const Use& use);

    std::vector<TextureRecord*> handles_;
    std::vector<std::shared_ptr<TextureRecord>> held_;  ///< Every frame, once for each time it was asked for.
    bool bareLayersRemoved_ = false;                    ///< Stays set through a release.
};

/// A bump layer's image is turned into a normal map, so it cannot also serve another kind of layer. Gives each such
/// texture a copy at the end of the image's table and points the bump layers at it. Repeating it changes nothing.
void agExtendBumpTextureTable(AgModelImage& image);
