#include "renderer/vmt/resource_connect.h"

#include <algorithm>
#include <memory>

#include "core/util/debug.h"

namespace {

std::unique_ptr<ResourceConnect> gResourceConnect;

}  // namespace

bool ResourceConnect::Register(ImageResource& resource) {
    const auto slot = std::ranges::find(resources_, nullptr);
    if (slot == resources_.end()) return false;
    *slot = &resource;
    return true;
}

bool ResourceConnect::Unregister(const ImageResource& resource) {
    const auto slot = std::ranges::find(resources_, &resource);
    if (slot == resources_.end()) return false;
    *slot = nullptr;
    return true;
}

ImageResource* ResourceConnect::Find(std::uint32_t typeId) const {
    for (ImageResource* resource : resources_) {
        if (resource && resource->TypeId() == typeId) return resource;
    }
    return nullptr;
}

bool ResourceConnect::Link(std::span<const ImageQuad> quads) {
    const ImageQuad* first = nullptr;
    std::size_t count = 0;
    const auto closeBatch = [&] {
        if (count > 0) Deliver({first, count});
        count = 0;
    };

    for (const ImageQuad& quad : quads) {
        if (quad.hidden) {
            if (!copyMode_) closeBatch();
            continue;
        }
        if (count == kBatchSize || (count > 0 && quad.typeId != first->typeId)) closeBatch();
        if (count == 0) first = copyMode_ ? pending_.data() : &quad;
        if (copyMode_) pending_[count] = quad;
        ++count;
    }
    closeBatch();
    return true;
}

void ResourceConnect::Deliver(std::span<const ImageQuad> batch) const {
    ImageResource* resource = Find(batch.front().typeId);
    if (!resource) return;
    resource->Select(batch.front().image);
    resource->DrawQuads(batch);
}

bool ResourceConnect_Init(std::size_t capacity, bool copyMode) {
    if (gResourceConnect) return true;
    try {
        gResourceConnect.reset(new ResourceConnect(capacity, copyMode));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!gResourceConnect) return false;
    DebugOutputF("Resource Connect for Windows ver.1.03.03\n");
    return true;
}

ResourceConnect* ResourceConnect_Get() {
    return gResourceConnect.get();
}

bool ResourceConnect_Term() {
    gResourceConnect.reset();
    return true;
}
