#include "ui2d/draw/sprite_queue.h"

#include <algorithm>
#include <new>

gfx::Argb yatPackColour(const gfx::Color& colour) {
    const auto toByte = [](float channel) {
        return channel > 0.0f ? static_cast<gfx::Argb>(std::min(channel, 1.0f) * 255.0f) : 0u;
    };
    return toByte(colour.a) << 24 | toByte(colour.r) << 16 | toByte(colour.g) << 8 | toByte(colour.b);
}

yatRecord* SpriteQueue::TakeSlot(yatRecord& sprite) {
    if (sprite.used >= sprite.capacity) return AddOverflowCopy(sprite);
    if (sprite.used == 0 && !Append(sprite)) return nullptr;
    ++sprite.used;
    return &sprite;
}

yatRecord* SpriteQueue::AddShape(yatPrimitive primitive, int layer) {
    return AddRecord({.primitive = primitive, .preset = yatPreset::Screen, .layer = layer},
                     primitive == yatPrimitive::ScreenLines ? &lines_ : &rects_);
}

bool SpriteQueue::AddViewport(const gfx::Viewport& viewport, int layer, yatPreset preset) {
    if (!viewports_.HasRoom()) return false;
    yatRecord* record = AddRecord({.primitive = yatPrimitive::Viewport, .preset = preset, .layer = layer}, nullptr);
    if (record) record->viewport = &(*viewports_.Take() = viewport);
    return record != nullptr;
}

yatRecord* SpriteQueue::MakeGlyphRecord(const gfx::TexturePtr& texture) {
    if (!glyphRecords_.HasRoom()) return nullptr;
    yatRecord* record = glyphRecords_.Take();
    record->primitive = yatPrimitive::DirectScreenQuads;
    record->preset = yatPreset::Glyphs;
    record->vertices = glyphQuads_.Next();
    record->deviceTexture = texture;
    return record;
}

yatVertex* SpriteQueue::AddGlyphQuad(yatRecord& record) {
    const bool followsItsLastQuad = record.vertices && record.vertices + record.used * kQuad == glyphQuads_.Next();
    if (!followsItsLastQuad || !glyphQuads_.HasRoom(kQuad)) return nullptr;
    record.capacity = ++record.used;
    return glyphQuads_.Take(kQuad);
}

bool SpriteQueue::Append(yatRecord& record) {
    try {
        layers_[std::clamp(record.layer, 0, kYatLayerCount - 1)].push_back(&record);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void SpriteQueue::Remove(const yatRecord& sprite) {
    for (common::HookVector<yatRecord*>& layer : layers_) {
        std::erase_if(layer,
                      [&](const yatRecord* record) { return record == &sprite || record->copiedFrom == &sprite; });
    }
}

void SpriteQueue::Reset() {
    for (common::HookVector<yatRecord*>& layer : layers_) {
        for (yatRecord* record : layer) record->used = 0;
        layer.clear();
    }
    records_.Reset();
    viewports_.Reset();
    glyphRecords_.Reset();
    for (auto* pool : {&lines_, &rects_, &overflowScreenQuads_, &overflowQuads3D_, &glyphQuads_}) pool->Reset();
}

yatRecord* SpriteQueue::AddOverflowCopy(const yatRecord& sprite) {
    yatRecord* copy = nullptr;
    switch (sprite.primitive) {
        case yatPrimitive::TexturedScreenQuads: copy = AddRecord(sprite, &overflowScreenQuads_); break;
        case yatPrimitive::TexturedQuads3D: copy = AddRecord(sprite, &overflowQuads3D_); break;
        case yatPrimitive::AgsInstance: copy = AddRecord(sprite, nullptr); break;
        default: break;
    }
    if (copy) copy->copiedFrom = &sprite;
    return copy;
}

/// Queues a one-slot copy of `model`, with fresh vertices from `slots` if that is given.
yatRecord* SpriteQueue::AddRecord(const yatRecord& model, FramePool<yatVertex>* slots) {
    const std::size_t vertexCount = yatVerticesPerSlot(model.primitive);
    if (!records_.HasRoom() || (slots && !slots->HasRoom(vertexCount))) return nullptr;

    yatRecord& record = *records_.Take() = model;
    record.capacity = record.used = 1;
    if (slots) record.vertices = slots->Take(vertexCount);
    return Append(record) ? &record : nullptr;
}

SpriteQueue& yatQueue() {
    // Never destroyed: a sprite takes itself out of the queue, also one that is a static of some other file.
    static SpriteQueue* const queue = new SpriteQueue;
    return *queue;
}
