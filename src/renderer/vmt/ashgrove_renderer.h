#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "core/util/allocator.h"
#include "renderer/core/immediate.h"
#include "renderer/vmt/image_quad.h"
#include "renderer/vmt/texture_item.h"

/// Each is an index with a tag in its high bits; 0 is none.
enum class TextureSetHandle : std::uint32_t {};
enum class TextureItemHandle : std::uint32_t {};

/// The device has its pixel centres on whole numbers. The 2D layer counts pixel n from n to n + 1, and this
/// takes its coordinates to the device's, so that an image at a whole position lands texel for pixel.
inline constexpr float kToPixelCentres = -0.5f;

/// Turns the images of the 2D layer into textures and draws its quads with them. Main thread only.
///
/// Each owner of images takes a set; each of its images is an item of that set. An operation with a handle
/// that names nothing changes nothing and gives false, 0 or no handle.
class AshgroveRenderer : public common::HookAllocated {
public:
    static constexpr std::size_t kDefaultSetCapacity = 16;
    static constexpr std::size_t kFirstItemCapacity = 256;

    using QuadVertices = std::array<AgScreenPixelRecord, 4>;

    /// Starts afresh with room for `capacity` sets, or none without memory.
    void Init(std::size_t capacity);
    void InitDefault() { Init(kDefaultSetCapacity); }
    void ReleaseAll();
    static constexpr std::uint32_t TypeTag() { return 0x20524741; }  // "AGR "
    /// An offset in pixels for everything drawn.
    void SetPair(float x, float y) { offset_ = {x, y}; }

    TextureSetHandle CreateSet(std::uint32_t ownerType, std::uint32_t ownerValue = 0);
    bool ReleaseSet(TextureSetHandle set);

    /// Between these two, items are made as sheets of the size last set.
    void BeginSheet() { sheetMode_ = true; }
    void SetSheetSize(std::uint32_t width, std::uint32_t height) { sheetSize_ = {width, height}; }
    void EndSheet() { sheetMode_ = false; }

    /// The frames' bytes must stay in place until the item is released.
    TextureItemHandle CreateItem(TextureSetHandle set, std::span<const ImageFrameDesc> frames);
    bool ReleaseItem(TextureSetHandle set, TextureItemHandle item);
    bool ReplaceFrame(TextureSetHandle set, TextureItemHandle item, std::size_t frame,
                      const ImageFrameDesc& description);
    std::size_t GetFrameCount(TextureSetHandle set, TextureItemHandle item);

    /// The best format that the device has, for textures made from now on.
    void ChooseTextureFormat();
    void RestoreTextures();
    void ReleaseTextures();

    bool SelectItem(TextureSetHandle set, TextureItemHandle item);
    /// Of the selected item's texture for a frame; 0 when there is none.
    int GetFrameTextureWidth(std::size_t frame);
    int GetFrameTextureHeight(std::size_t frame);

    /// Sets the device's states for a run of Draw calls.
    void BeginDraw();
    /// Quads that are wholly transparent, or name a frame that has no texture, are left out.
    bool Draw(TextureSetHandle set, TextureItemHandle item, std::span<const ImageQuad> quads);
    std::size_t GetQuadCount() const { return quadCount_; }
    void ResetQuadCount() { quadCount_ = 0; }

    static bool IsQuadVisible(const ImageQuad& quad) { return quad.colour.a != 0.0f; }
    QuadVertices BuildQuadVertices(const ImageQuad& quad) const;
    static constexpr AgPrimitiveMode PrimitiveType() { return AgPrimitiveMode::TriangleFan; }

private:
    struct TextureSet {
        std::uint32_t ownerType = 0;  ///< 0 in a free set.
        std::uint32_t ownerValue = 0;
        common::HookVector<std::unique_ptr<TextureItem>> items;
    };

    TextureSet* FindSet(TextureSetHandle set);
    TextureItem* FindItem(TextureSetHandle set, TextureItemHandle item);
    void ForEachItem(auto visit);
    void Deselect();

    bool BindCurrent(std::size_t frame);
    void ApplyQuadState(const ImageQuad& quad);
    void DrawQuad(ImageQuad quad);

    common::HookVector<TextureSet> sets_;  ///< Empty when there was no memory for them.
    gfx::Format textureFormat_ = gfx::Format::A8R8G8B8;
    bool sheetMode_ = false;
    SheetSize sheetSize_;

    TextureItem* currentItem_ = nullptr;
    const gfx::Texture* boundTexture_ = nullptr;
    bool linearFilter_ = false;
    gfx::Float2 offset_;
    std::size_t quadCount_ = 0;
};
