#pragma once

#include <optional>
#include <vector>

#include "renderer/vmt/ashgrove_renderer.h"
#include "renderer/vmt/resource_connect.h"
#include "renderer/vmt/vmt_format.h"
#include "renderer/vmt/vmt_image.h"

/// A table of loaded .vmt images, each of which is one item of a renderer. Main thread only.
///
/// Operations on a handle that names no loaded image do nothing and give null, 0 or false.
class VmtResource final : public ImageResource, public common::HookAllocated {
public:
    static constexpr std::size_t kDefaultCapacity = 128;

    /// Starts afresh, unconnected, with room for `capacity` images. False for a capacity of 0, or without memory.
    bool Init(std::size_t capacity);
    bool InitDefault() { return Init(kDefaultCapacity); }
    /// Forgets the images and the renderer. Disconnect first, to release the renderer's items.
    void ReleaseAll();

    /// Takes a texture set of `renderer` and registers with the resource link.
    /// Only the images that are loaded from now on can be drawn.
    bool Connect(AshgroveRenderer* renderer);
    bool Disconnect();

    std::uint32_t TypeId() const override { return kVmtTypeId; }
    std::uint32_t KindId() const { return 0x564D5400; }

    /// `file` must stay in place until Unload. Gives kNoImage for a bad file or a full table, and throws
    /// `std::bad_alloc` when there is no memory for the image's frames.
    ImageHandle Load(ByteSpan file);
    /// Returns the bytes that Load was given, which the caller may now free.
    ByteSpan Unload(ImageHandle image);

    const VmtImage* GetImage(ImageHandle image) const;
    std::size_t GetFrameCount(ImageHandle image) const;
    const ImageFrameDesc* GetFrame(ImageHandle image, std::size_t frame) const;
    TextureSetHandle GetSetHandle() const { return set_; }
    TextureItemHandle GetItemHandle(ImageHandle image) const;

    bool Select(ImageHandle image) override;
    bool DrawQuads(std::span<const ImageQuad> quads) override;

    /// Has the renderer make the textures of an image, or of all images, again.
    bool ReloadItem(TextureItemHandle item);
    bool ReloadAll();

private:
    struct Record {
        VmtImage image;
        TextureItemHandle item{};
    };

    bool IsConnected() const { return renderer_ && set_ != TextureSetHandle{}; }
    const Record* Find(ImageHandle image) const;
    TextureItemHandle CreateItem(const VmtImage& image);
    void Reload(const Record& record);

    common::HookVector<std::optional<Record>> records_;  ///< Handle n is record n - 1.
    AshgroveRenderer* renderer_ = nullptr;
    TextureSetHandle set_{};
    ImageHandle current_ = kNoImage;
};
