#pragma once

#include <array>
#include <span>
#include <vector>

#include "core/util/allocator.h"
#include "ui2d/draw/yat_record.h"

/// Hands out up to a fixed number of values, which stay in place until all are taken back at once.
template <typename Value>
class FramePool {
public:
    explicit FramePool(std::size_t capacity) : capacity_(capacity) { values_.reserve(capacity); }

    bool HasRoom(std::size_t count = 1) const { return values_.size() + count <= capacity_; }
    /// Where the next values will lie.
    Value* Next() { return values_.data() + values_.size(); }
    /// There must be room.
    Value* Take(std::size_t count = 1) {
        Value* first = Next();
        values_.resize(values_.size() + count);
        return first;
    }
    void Reset() { values_.clear(); }

private:
    std::size_t capacity_;
    common::HookVector<Value> values_;
};

/// What is to be drawn at the end of this frame. Whatever does not fit its pool is dropped without a word.
class SpriteQueue {
public:
    static constexpr std::size_t kMaxRecords = 5000;
    static constexpr std::size_t kMaxLines = 32;
    static constexpr std::size_t kMaxRects = 128;
    static constexpr std::size_t kMaxViewports = 512;
    static constexpr std::size_t kMaxOverflowScreenQuads = 4096;
    static constexpr std::size_t kMaxOverflowQuads3D = 3000;
    static constexpr std::size_t kMaxGlyphRecords = 80000;
    static constexpr std::size_t kMaxGlyphQuads = 10240;

    /// Takes the next slot of a sprite: its own while it has any, then that of a copy queued behind it.
    /// Returns the record whose last used slot that is, or null.
    yatRecord* TakeSlot(yatRecord& sprite);
    /// Queues a record of one fresh slot: a screen line or a screen rectangle. Null when there is no room.
    yatRecord* AddShape(yatPrimitive primitive, int layer);
    bool AddViewport(const gfx::Viewport& viewport, int layer, yatPreset preset);

    /// A record without quads, not yet in any layer. Add its quads before making the next one.
    yatRecord* MakeGlyphRecord(const gfx::TexturePtr& texture);
    /// The four vertices of a new quad of that record, or null.
    yatVertex* AddGlyphQuad(yatRecord& record);

    /// A layer outside 0..10 counts as the nearest one. False when the layer has no room left.
    bool Append(yatRecord& record);
    /// Takes a sprite out, together with its copies.
    void Remove(const yatRecord& sprite);
    std::span<yatRecord* const> GetLayer(int layer) const { return layers_[layer]; }

    void Reset();

private:
    static constexpr std::size_t kQuad = 4;

    yatRecord* AddOverflowCopy(const yatRecord& sprite);
    yatRecord* AddRecord(const yatRecord& model, FramePool<yatVertex>* slots);

    std::array<common::HookVector<yatRecord*>, kYatLayerCount> layers_;
    FramePool<yatRecord> records_{kMaxRecords};
    FramePool<yatVertex> lines_{kMaxLines * 2};
    FramePool<yatVertex> rects_{kMaxRects * kQuad};
    FramePool<gfx::Viewport> viewports_{kMaxViewports};
    FramePool<yatVertex> overflowScreenQuads_{kMaxOverflowScreenQuads * kQuad};
    FramePool<yatVertex> overflowQuads3D_{kMaxOverflowQuads3D * kQuad};
    FramePool<yatRecord> glyphRecords_{kMaxGlyphRecords};
    FramePool<yatVertex> glyphQuads_{kMaxGlyphQuads * kQuad};
};

/// The one queue. Main thread only.
SpriteQueue& yatQueue();
