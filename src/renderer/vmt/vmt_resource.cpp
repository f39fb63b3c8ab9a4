#include "renderer/vmt/vmt_resource.h"

#include <algorithm>

#include "core/util/debug.h"

namespace {

std::size_t IndexOf(ImageHandle image) {
    return static_cast<std::size_t>(image) - 1;
}

}  // namespace

bool VmtResource::Init(std::size_t capacity) {
    DebugOutputF("Vmt Resource for Windows ver.1.02.02\n");
    ReleaseAll();
    try {
        records_.resize(capacity);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return capacity > 0;
}

void VmtResource::ReleaseAll() {
    records_.clear();
    renderer_ = nullptr;
    set_ = {};
    current_ = kNoImage;
}

bool VmtResource::Connect(AshgroveRenderer* renderer) {
    renderer_ = renderer;
    if (!renderer_) return true;
    set_ = renderer_->CreateSet(TypeId());
    if (ResourceConnect* link = ResourceConnect_Get()) link->Register(*this);
    return true;
}

bool VmtResource::Disconnect() {
    if (!renderer_) return true;
    renderer_->ReleaseSet(set_);
    if (ResourceConnect* link = ResourceConnect_Get()) link->Unregister(*this);
    for (std::optional<Record>& record : records_) {
        if (record) record->item = {};
    }
    set_ = {};
    renderer_ = nullptr;
    return true;
}

ImageHandle VmtResource::Load(ByteSpan file) {
    const auto slot = std::ranges::find_if(records_, [](const auto& record) { return !record; });
    if (slot == records_.end()) return kNoImage;
    std::optional<VmtImage> image = ReadVmtImage(file);
    if (!image) return kNoImage;

    const TextureItemHandle item = CreateItem(*image);
    *slot = Record{std::move(*image), item};
    return static_cast<ImageHandle>(slot - records_.begin() + 1);
}

ByteSpan VmtResource::Unload(ImageHandle image) {
    const Record* record = Find(image);
    if (!record) return {};
    if (IsConnected()) renderer_->ReleaseItem(set_, record->item);

    const ByteSpan file = record->image.file;
    records_[IndexOf(image)].reset();
    return file;
}

const VmtImage* VmtResource::GetImage(ImageHandle image) const {
    const Record* record = Find(image);
    return record ? &record->image : nullptr;
}

std::size_t VmtResource::GetFrameCount(ImageHandle image) const {
    const Record* record = Find(image);
    return record ? record->image.frames.size() : 0;
}

const ImageFrameDesc* VmtResource::GetFrame(ImageHandle image, std::size_t frame) const {
    return frame < GetFrameCount(image) ? &GetImage(image)->frames[frame] : nullptr;
}

TextureItemHandle VmtResource::GetItemHandle(ImageHandle image) const {
    const Record* record = Find(image);
    return record ? record->item : TextureItemHandle{};
}

bool VmtResource::Select(ImageHandle image) {
    current_ = Find(image) ? image : kNoImage;
    return true;
}

bool VmtResource::DrawQuads(std::span<const ImageQuad> quads) {
    const Record* record = Find(current_);
    return record && IsConnected() && renderer_->Draw(set_, record->item, quads);
}

bool VmtResource::ReloadItem(TextureItemHandle item) {
    const auto found =
        std::ranges::find_if(records_, [&](const auto& record) { return record && record->item == item; });
    if (found == records_.end() || !IsConnected()) return false;
    Reload(**found);
    return true;
}

bool VmtResource::ReloadAll() {
    if (!IsConnected()) return false;
    for (const std::optional<Record>& record : records_) {
        if (record) Reload(*record);
    }
    return true;
}

const VmtResource::Record* VmtResource::Find(ImageHandle image) const {
    const std::size_t index = IndexOf(image);
    return index < records_.size() && records_[index] ? &*records_[index] : nullptr;
}

TextureItemHandle VmtResource::CreateItem(const VmtImage& image) {
    if (!IsConnected()) return {};
    if (!image.sheet) return renderer_->CreateItem(set_, image.frames);

    renderer_->BeginSheet();
    renderer_->SetSheetSize(image.sheet->width, image.sheet->height);
    const TextureItemHandle item = renderer_->CreateItem(set_, image.frames);
    renderer_->EndSheet();
    return item;
}

void VmtResource::Reload(const Record& record) {
    for (std::size_t frame = 0; frame < record.image.frames.size(); ++frame) {
        renderer_->ReplaceFrame(set_, record.item, frame, record.image.frames[frame]);
    }
}
