#include "renderer/textures/model_textures.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "renderer/core/renderer_state.h"
#include "renderer/textures/texture_manager.h"

namespace {

constexpr int kModelMipLevels = 4;

bool HasTexture(const AgMaterialLayer& layer) {
    return layer.texture >= 0;
}

bool IsDrawn(const AgMaterialLayer& layer) {
    return layer.kind != AgLayerKind::Alpha &&
           (layer.kind != AgLayerKind::Bump || agSettings().bumpLevel != kBumpLevelOff);
}

AgMaterialLayer* FirstLayer(AgMaterialRecord& material, AgLayerKind kind) {
    const std::int32_t index = agFindTableIndex(material, kind);
    return index >= 0 ? &material.layers[index] : nullptr;
}

bool UsedAsColour(const AgModelImage& image, std::int32_t texture) {
    return std::ranges::any_of(image.materials, [texture](const AgMaterialRecord& material) {
        return std::ranges::any_of(material.layers, [texture](const AgMaterialLayer& layer) {
            return layer.kind != AgLayerKind::Bump && layer.texture == texture;
        });
    });
}

TextureRecord* ByName(const std::string& name, const std::string& alphaName, AgTextureTag tag) {
    return agFindOrCreateTextureByName(name, alphaName, tag, kModelMipLevels);
}

void GiveBack(const std::vector<std::shared_ptr<TextureRecord>>& records) {
    for (const std::shared_ptr<TextureRecord>& record : records) agReleaseTexture(record.get());
}

}  // namespace

/// What the materials want of one texture of the image.
struct AgModelTextures::Use {
    std::optional<AgLayerKind> kind;  ///< Of the last layer that draws it.
    std::int32_t alphaPartner = kNoIndex;
};

void AgModelTextures::Load(AgModelImage& image, bool bumpMapping, const AgModelTextureSource& source) {
    request_ = source.request ? source.request : ByName;
    AgBareLayers bareLayers = source.bareLayers;
    // A restore or a quality change loads again, and must not take a second layer each time.
    if (bareLayers == AgBareLayers::First && std::exchange(firstBareLayersRemoved_, true)) {
        bareLayers = AgBareLayers::Keep;
    }

    // Taking before giving back keeps shared textures from being loaded anew.
    const auto previous = std::exchange(held_, {});
    handles_.clear();
    for (Use& use : FindUses(image, bareLayers)) {
        if (use.kind == AgLayerKind::Bump && !bumpMapping) use.kind = AgLayerKind::Base;
        handles_.push_back(use.kind ? Acquire(image, image.textures[handles_.size()], use) : nullptr);
    }
    GiveBack(previous);
}

void AgModelTextures::Reload(AgModelImage& image, bool bumpMapping) {
    Load(image, bumpMapping, {.request = request_, .bareLayers = AgBareLayers::Keep});
}

void AgModelTextures::Release() {
    GiveBack(held_);
    held_.clear();
    handles_.clear();
}

void AgModelTextures::FreeFileCopies() {
    for (const std::shared_ptr<TextureRecord>& record : held_) {
        if (!record) continue;
        record->data = {};
        record->alphaData = {};
    }
}

std::vector<AgModelTextures::Use> AgModelTextures::FindUses(AgModelImage& image, AgBareLayers bareLayers) {
    const AgRenderSettings& settings = agSettings();
    std::vector<Use> uses(image.textures.size());
    for (AgMaterialRecord& material : image.materials) {
        if (const AgMaterialLayer* alpha = FirstLayer(material, AgLayerKind::Alpha)) {
            for (const AgMaterialLayer& layer : material.layers) {
                if (HasTexture(layer)) uses[layer.texture].alphaPartner = alpha->texture;
            }
        }

        if (bareLayers == AgBareLayers::Every) {
            std::erase_if(material.layers, [](const AgMaterialLayer& layer) { return !HasTexture(layer); });
        } else if (const auto bare = std::ranges::find_if_not(material.layers, HasTexture);
                   bareLayers == AgBareLayers::First && bare != material.layers.end()) {
            material.layers.erase(bare);
        }

        std::uint32_t taken = 0;
        for (const AgMaterialLayer& layer : material.layers) {
            if (!settings.layerLimitOff && taken >= settings.maxTextureLayers) break;
            if (!HasTexture(layer) || !IsDrawn(layer)) continue;
            uses[layer.texture].kind = layer.kind;
            ++taken;
        }
    }
    return uses;
}

TextureRecord* AgModelTextures::Acquire(const AgModelImage& image, const AgModelTexture& texture, const Use& use) {
    const auto acquireFrame = [&](int frame) {
        const std::string alphaName =
            use.alphaPartner >= 0 ? agFormatFrameName(image.textures[use.alphaPartner], frame) : "";
        TextureRecord* record =
            request_(agFormatFrameName(texture, frame), alphaName, static_cast<AgTextureTag>(*use.kind));
        held_.push_back(agPinTexture(record));
        return record;
    };
    if (!texture.Animated()) return texture.kind == AgTextureKind::Single ? acquireFrame(0) : nullptr;

    // Frames that are shared with another model are chained already.
    TextureRecord* const first = acquireFrame(0);
    TextureRecord* last = first;
    for (int index = 1; index < texture.frameCount; ++index) {
        TextureRecord* frame = acquireFrame(index);
        const bool unchained = frame != last && !frame->prevFrame && !frame->nextFrame;
        if (unchained && !last->nextFrame) agListInsertAfter(*last, *frame);
        if (last->nextFrame == frame) last = frame;
    }
    return first;
}

void agExtendBumpTextureTable(AgModelImage& image) {
    std::vector<std::int32_t> copies(image.textures.size(), kNoIndex);
    for (AgMaterialRecord& material : image.materials) {
        AgMaterialLayer* bump = FirstLayer(material, AgLayerKind::Bump);
        if (!bump || !HasTexture(*bump) || !UsedAsColour(image, bump->texture)) continue;

        std::int32_t& copy = copies[bump->texture];
        if (copy < 0) {
            copy = static_cast<std::int32_t>(image.textures.size());
            image.textures.push_back(AgModelTexture(image.textures[bump->texture]));
        }
        bump->texture = copy;
    }
}
