#include "renderer/vmt/ashgrove_renderer.h"

#include <algorithm>
#include <cmath>

#include "core/util/debug.h"
#include "renderer/core/colours.h"
#include "renderer/core/render_states.h"
#include "renderer/core/renderer_state.h"

namespace {

constexpr std::uint32_t kSetTag = 0x12340000;
constexpr std::uint32_t kItemTag = 0x23450000;

/// The entry of `table` that a handle names, or null.
template <typename Entry>
Entry* EntryAt(common::HookVector<Entry>& table, auto handle, std::uint32_t tag) {
    const auto bits = static_cast<std::uint32_t>(handle);
    const std::uint32_t index = bits & ~tag;
    return (bits & tag) == tag && index < table.size() ? &table[index] : nullptr;
}

void SetBlendMode(AgBlendMode mode) {
    agSetRenderState(AgRenderStateId::BlendMode, mode);
}

}  // namespace

void AshgroveRenderer::Init(std::size_t capacity) {
    DebugOutputF("Ashgrove Renderer for Windows ver.1.04.00\n");
    ReleaseAll();
    linearFilter_ = false;
    try {
        sets_.resize(capacity);
    } catch (const std::bad_alloc&) {
        sets_.clear();
    }
}

void AshgroveRenderer::ReleaseAll() {
    Deselect();
    sets_.clear();
}

TextureSetHandle AshgroveRenderer::CreateSet(std::uint32_t ownerType, std::uint32_t ownerValue) {
    const auto set = std::ranges::find(sets_, 0u, &TextureSet::ownerType);
    if (set == sets_.end()) return {};
    try {
        set->items.resize(kFirstItemCapacity);
    } catch (const std::bad_alloc&) {
        return {};
    }
    set->ownerType = ownerType;
    set->ownerValue = ownerValue;
    return TextureSetHandle{static_cast<std::uint32_t>(set - sets_.begin()) | kSetTag};
}

bool AshgroveRenderer::ReleaseSet(TextureSetHandle set) {
    TextureSet* found = FindSet(set);
    if (!found) return false;
    Deselect();
    *found = {};
    return true;
}

TextureItemHandle AshgroveRenderer::CreateItem(TextureSetHandle set, std::span<const ImageFrameDesc> frames) {
    TextureSet* found = FindSet(set);
    if (!found) return {};

    auto& items = found->items;
    const std::size_t index = std::find(items.begin(), items.end(), nullptr) - items.begin();
    try {
        if (index == items.size()) items.resize(items.size() + items.size() / 2);
        items[index].reset(new TextureItem(frames, sheetMode_ ? std::optional(sheetSize_) : std::nullopt));
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (!items[index]) return {};
    if (sheetMode_) items[index]->RestoreTextures(textureFormat_);
    return TextureItemHandle{static_cast<std::uint32_t>(index) | kItemTag};
}

bool AshgroveRenderer::ReleaseItem(TextureSetHandle set, TextureItemHandle item) {
    if (!FindItem(set, item)) return false;
    Deselect();
    EntryAt(FindSet(set)->items, item, kItemTag)->reset();
    return true;
}

bool AshgroveRenderer::ReplaceFrame(TextureSetHandle set, TextureItemHandle item, std::size_t frame,
                                    const ImageFrameDesc& description) {
    TextureItem* found = FindItem(set, item);
    boundTexture_ = nullptr;
    return found && found->ReplaceFrame(frame, description, textureFormat_);
}

std::size_t AshgroveRenderer::GetFrameCount(TextureSetHandle set, TextureItemHandle item) {
    const TextureItem* found = FindItem(set, item);
    return found ? found->GetFrameCount() : 0;
}

void AshgroveRenderer::ChooseTextureFormat() {
    const AgDeviceCapabilityFlags& flags = agDeviceCapabilityFlags();
    textureFormat_ = flags.supportsA8R8G8B8   ? gfx::Format::A8R8G8B8
                     : flags.supportsA1R5G5B5 ? gfx::Format::A1R5G5B5
                     : flags.supportsA4R4G4B4 ? gfx::Format::A4R4G4B4
                                              : gfx::Format::Unknown;
}

void AshgroveRenderer::ForEachItem(auto visit) {
    for (const TextureSet& set : sets_) {
        for (const std::unique_ptr<TextureItem>& item : set.items) {
            if (item) visit(*item);
        }
    }
}

void AshgroveRenderer::RestoreTextures() {
    ChooseTextureFormat();
    ForEachItem([&](TextureItem& item) { item.RestoreTextures(textureFormat_); });
}

void AshgroveRenderer::ReleaseTextures() {
    boundTexture_ = nullptr;
    ForEachItem([](TextureItem& item) { item.ReleaseTextures(); });
}

bool AshgroveRenderer::SelectItem(TextureSetHandle set, TextureItemHandle item) {
    TextureItem* found = FindItem(set, item);
    if (!found) return false;
    currentItem_ = found;
    if (found->IsSheet()) BindCurrent(0);
    return true;
}

int AshgroveRenderer::GetFrameTextureWidth(std::size_t frame) {
    const TextureRecord* record = currentItem_ ? currentItem_->GetTexture(frame, textureFormat_) : nullptr;
    return record ? record->texture->Width() : 0;
}

int AshgroveRenderer::GetFrameTextureHeight(std::size_t frame) {
    const TextureRecord* record = currentItem_ ? currentItem_->GetTexture(frame, textureFormat_) : nullptr;
    return record ? record->texture->Height() : 0;
}

void AshgroveRenderer::BeginDraw() {
    using enum AgRenderStateId;
    agSetRenderStatePreset();
    agSetRenderState(TextureCombine, AgTextureCombine::Modulate);
    agSetRenderState(AlphaBlend, true);
    agSetRenderState(BlendMode, AgBlendMode::Normal);
    agSetRenderState(CullMode, false);
    agSetRenderState(AddressU, true);
    agSetRenderState(AddressV, true);
    agSetRenderState(TextureFilter, false);
    linearFilter_ = false;
    boundTexture_ = nullptr;
}

bool AshgroveRenderer::Draw(TextureSetHandle set, TextureItemHandle item, std::span<const ImageQuad> quads) {
    quadCount_ += quads.size();
    TextureItem* found = FindItem(set, item);
    if (!found) return false;

    currentItem_ = found;
    boundTexture_ = nullptr;
    for (const ImageQuad& quad : quads) {
        if (IsQuadVisible(quad) && BindCurrent(quad.frame)) DrawQuad(quad);
    }
    return true;
}

AshgroveRenderer::QuadVertices AshgroveRenderer::BuildQuadVertices(const ImageQuad& quad) const {
    // A vertex colour is packed into a byte a channel, which keeps only the low 8 bits: a channel above 1 (a bright
    // quad that is not drawn twice, or one above 2) would wrap round to a darker one. Clamped, it stays at full.
    Vec4 colour;
    Vec4Clamp(colour, Rgba(quad.colour), 0.0f, 1.0f);

    QuadVertices vertices;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vec3& corner = quad.corners[i];
        vertices[i] = {.position = {corner.x + offset_.x + kToPixelCentres, corner.y + offset_.y + kToPixelCentres,
                                    std::abs(corner.z)},
                       .colour = colour,
                       .u = quad.texels[i].x,
                       .v = quad.texels[i].y};
    }
    return vertices;
}

AshgroveRenderer::TextureSet* AshgroveRenderer::FindSet(TextureSetHandle set) {
    TextureSet* found = EntryAt(sets_, set, kSetTag);
    return found && found->ownerType != 0 ? found : nullptr;
}

TextureItem* AshgroveRenderer::FindItem(TextureSetHandle set, TextureItemHandle item) {
    TextureSet* found = FindSet(set);
    const std::unique_ptr<TextureItem>* entry = found ? EntryAt(found->items, item, kItemTag) : nullptr;
    return entry ? entry->get() : nullptr;
}

void AshgroveRenderer::Deselect() {
    currentItem_ = nullptr;
    boundTexture_ = nullptr;
}

bool AshgroveRenderer::BindCurrent(std::size_t frame) {
    const TextureRecord* record = currentItem_->GetTexture(frame, textureFormat_);
    if (!record) return false;
    if (record->texture.get() != boundTexture_) agSetTexture(record);
    boundTexture_ = record->texture.get();
    return true;
}

void AshgroveRenderer::ApplyQuadState(const ImageQuad& quad) {
    if (quad.linearFilter != linearFilter_) agSetRenderState(AgRenderStateId::TextureFilter, quad.linearFilter);
    linearFilter_ = quad.linearFilter;

    switch (quad.blend) {
        case QuadBlend::Normal: SetBlendMode(AgBlendMode::Normal); break;
        case QuadBlend::Additive: SetBlendMode(AgBlendMode::AdditiveByAlpha); break;
        case QuadBlend::Darken: SetBlendMode(AgBlendMode::Darken); break;
    }
}

/// A vertex colour ends at 1, so a brighter quad is drawn at half its colour and then added to itself.
void AshgroveRenderer::DrawQuad(ImageQuad quad) {
    gfx::Color& colour = quad.colour;
    const bool brightens = quad.blend == QuadBlend::Normal && std::max({colour.r, colour.g, colour.b}) > 1.0f;
    if (brightens) colour = {colour.r / 2, colour.g / 2, colour.b / 2, colour.a};

    const QuadVertices vertices = BuildQuadVertices(quad);
    ApplyQuadState(quad);
    agDrawPrimitives(PrimitiveType(), vertices);
    if (brightens) {
        SetBlendMode(AgBlendMode::AdditiveByAlpha);
        agDrawPrimitives(PrimitiveType(), vertices);
    }
}
