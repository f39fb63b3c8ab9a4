#pragma once

#include <array>
#include <span>

#include "core/util/allocator.h"
#include "renderer/vmt/image_quad.h"

/// Something that holds images of one type and can draw them.
class ImageResource {
public:
    virtual ~ImageResource() = default;

    virtual std::uint32_t TypeId() const = 0;
    virtual bool Select(ImageHandle image) = 0;
    /// Draws with the selected image.
    virtual bool DrawQuads(std::span<const ImageQuad> quads) = 0;
};

/// The resource link: passes quads on, in batches, to the resources that their type ids name. Main thread only.
class ResourceConnect : public common::HookAllocated {
public:
    static constexpr std::size_t kBatchSize = 16;

    /// Throws `std::bad_alloc` when there is no memory for the slots.
    ResourceConnect(std::size_t capacity, bool copyMode) : resources_(capacity), copyMode_(copyMode) {}

    /// False when every slot is taken.
    bool Register(ImageResource& resource);
    bool Unregister(const ImageResource& resource);
    /// The first resource of that type, or null.
    ImageResource* Find(std::uint32_t typeId) const;

    /// Delivers the quads that are not hidden. A whole batch is drawn with the image of its first quad, so
    /// send one image per call. Quads of a type that no resource has are dropped. Returns true.
    bool Link(std::span<const ImageQuad> quads);

    /// In copying mode a batch reaches across hidden quads; otherwise it is a part of the caller's array.
    bool GetCopyMode() const { return copyMode_; }
    void SetCopyMode(bool copyMode) { copyMode_ = copyMode; }

private:
    void Deliver(std::span<const ImageQuad> batch) const;

    common::HookVector<ImageResource*> resources_;
    std::array<ImageQuad, kBatchSize> pending_;
    bool copyMode_;
};

/// Makes the one link, with room for `capacity` resources, unless it exists. False without memory.
bool ResourceConnect_Init(std::size_t capacity, bool copyMode);
/// Null before Init and after Term.
ResourceConnect* ResourceConnect_Get();
bool ResourceConnect_Term();
