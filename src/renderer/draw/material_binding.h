#pragma once

#include <span>

#include "platform/gfx/render_state.h"
#include "platform/gfx/texture.h"
#include "renderer/model/model_image.h"

struct TextureRecord;

/// Brings each material's curves to its own time and works out the colours that it is drawn with.
void agBuildMaterialColours(std::span<gfx::Material> colours, std::span<AgMaterialRecord> materials, AgEnvelopes curves,
                            std::span<const float> frameTimes);

/// A model's textures: how its file describes them, and what was loaded for each.
struct AgTextureTable {
    std::span<const AgModelTexture> records;
    std::span<TextureRecord* const> handles;

    /// That of the current animation frame. Null for a layer without a texture, and for one that did not load.
    gfx::TexturePtr TextureOf(const AgMaterialLayer& layer) const;
};

/// The first layer of one kind; `layer` is null when the material has none.
struct AgBoundLayer {
    const AgMaterialLayer* layer = nullptr;
    gfx::TexturePtr texture;

    explicit operator bool() const { return layer != nullptr; }
};

/// A material as one part is drawn with it.
struct AgMaterialBinding {
    const AgMaterialRecord* material = nullptr;
    AgTextureTable textures;
    AgBoundLayer base, bump, reflection;
    bool alphaLayer = false;

    gfx::Material colour;  ///< Its alphas include the fade.
    bool specular = true;
    bool fullShading = false;  ///< The part can be lit for each pixel, in several passes.

    bool Visible() const { return colour.diffuse.a > 0; }
};

/// How a mesh is being drawn, as far as it bears on its materials.
struct AgMaterialUse {
    std::uint32_t mode = 0;  ///< The shader level that the mesh asks for; 0 is unlit.
    float fade = 0;          ///< 0 is opaque.
    bool mirrored = false;   ///< Front faces run counter-clockwise.
};

/// Finds the layers and their textures, and leaves the device alone.
AgMaterialBinding agBindLayers(const AgMaterialRecord& material, const AgTextureTable& textures);

/// Also chooses the kind of shading and sets culling, the alpha test, blending and the use of vertex colours.
/// For a material that is not `Visible`, the device is left alone.
AgMaterialBinding agBindMaterial(const gfx::Material& colour, const AgMaterialRecord& material,
                                 const AgTextureTable& textures, const AgMaterialUse& use, bool vertexColours);

/// For parts without full shading.
void agSetLightingStates(const AgMaterialBinding& binding, std::uint32_t mode);
