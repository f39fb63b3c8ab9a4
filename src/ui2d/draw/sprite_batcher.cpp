#include "ui2d/draw/sprite_batcher.h"

#include <algorithm>

#include "renderer/core/render_states.h"
#include "renderer/textures/texture_record.h"
#include "renderer/vmt/ashgrove_renderer.h"
#include "ui2d/draw/ags_sprite.h"
#include "ui2d/draw/render_presets.h"

namespace {

using enum yatPrimitive;

constexpr std::size_t kMaxBatchVertices = 1 << 16;
/// The device is flushed between the parts of a long frame, so that it can draw one part while the next is handed
/// over; on a software renderer that bins on this thread and rasterises on others, the two then overlap. What is
/// left after the last part waits for nothing else, so the parts shrink towards the end: each is half of what
/// remains, but no shorter than this, below which a flush costs more than it saves.
constexpr std::size_t kShortestPart = 1024 * 4;
constexpr std::size_t kLargestSlot = 4;
static_assert(kShortestPart <= kMaxBatchVertices && kShortestPart % kLargestSlot == 0);

std::size_t NextPart(std::size_t remaining) {
    return std::clamp(remaining / 2 / kLargestSlot * kLargestSlot, kShortestPart, kMaxBatchVertices);
}

constexpr std::array<std::uint16_t, 6> kQuadTriangles{0, 1, 2, 0, 2, 3};
constexpr gfx::VertexFormat kColourAndUv = gfx::vertex::kDiffuse | gfx::vertex::TexCoordSets(1);

bool IsOnScreen(yatPrimitive kind) {
    return kind == ScreenLines || kind == ScreenRects || kind == TexturedScreenQuads || kind == DirectScreenQuads;
}

bool HasRendererTexture(yatPrimitive kind) {
    return kind == TexturedScreenQuads || kind == TexturedQuads3D;
}

bool HasDeviceTexture(yatPrimitive kind) {
    return kind == DirectScreenQuads || kind == DirectQuads3D;
}

bool DrawsVertices(const yatRecord& record) {
    if (HasRendererTexture(record.primitive) && !(record.texture && record.texture->texture)) return false;
    if (HasDeviceTexture(record.primitive) && !record.deviceTexture) return false;
    return record.vertices && yatVerticesPerSlot(record.primitive) > 0;
}

bool SharesBatch(const yatRecord& a, const yatRecord& b) {
    return a.primitive == b.primitive && a.preset == b.preset && a.texture == b.texture &&
           a.deviceTexture == b.deviceTexture;
}

gfx::Primitive TopologyOf(yatPrimitive kind) {
    switch (yatVerticesPerSlot(kind)) {
        case 1: return gfx::Primitive::PointList;
        case 2: return gfx::Primitive::LineList;
        default: return gfx::Primitive::TriangleList;
    }
}

}  // namespace

SpriteBatcher::SpriteBatcher() : screenVertices_(kMaxBatchVertices) {
    for (std::size_t first = 0; first < kMaxBatchVertices; first += 4) {
        for (const std::uint16_t corner : kQuadTriangles)
            quadIndices_.push_back(static_cast<std::uint16_t>(first + corner));
    }
}

void SpriteBatcher::Draw(gfx::Device& device, const SpriteQueue& queue) {
    device_ = &device;
    device.State().world = {};
    preset_.reset();
    unflushed_ = 0;
    remaining_ = 0;
    for (int layer = 0; layer < kYatLayerCount; ++layer) {
        for (const yatRecord* record : queue.GetLayer(layer)) {
            if (DrawsVertices(*record)) remaining_ += record->used * yatVerticesPerSlot(record->primitive);
        }
    }
    flushAt_ = NextPart(remaining_);
    for (int layer = 0; layer < kYatLayerCount; ++layer) {
        for (const yatRecord* record : queue.GetLayer(layer)) Add(*record);
    }
    EndBatch();
}

void SpriteBatcher::Add(const yatRecord& record) {
    if (record.primitive == AgsInstance) {
        EndBatch();
        UsePreset(record.preset);
        yatDrawAgsRecord(record);
        preset_.reset();  // The animations' renderer sets states of its own.
        return;
    }
    if (!DrawsVertices(record)) return;

    const std::size_t slotSize = yatVerticesPerSlot(record.primitive);
    const std::size_t vertices = record.used * slotSize;
    // The glyphs of a text lie one after another in their pool: such a run is taken over in one go.
    if (batch_ && record.vertices == waiting_.data() + waiting_.size() && SharesBatch(*batch_, record) &&
        waiting_.size() + vertices <= Room()) {
        waiting_ = {waiting_.data(), waiting_.size() + vertices};
        return;
    }
    TakeWaiting();
    for (std::size_t slot = 0, slots = record.used; slot < slots;) {
        const std::size_t room = Room() / slotSize;
        if (!batch_ || room == 0 || !SharesBatch(*batch_, record)) {
            BeginBatch(record);
            continue;
        }
        const std::size_t count = std::min(room, slots - slot);
        waiting_ = {record.vertices + slot * slotSize, count * slotSize};
        if (slot + count < slots) TakeWaiting();
        slot += count;
    }
}

std::size_t SpriteBatcher::Room() const {
    return flushAt_ - unflushed_ - screenCount_ - worldVertices_.size();
}

void SpriteBatcher::TakeWaiting() {
    if (!waiting_.empty()) AddSlots(waiting_);
    waiting_ = {};
}

void SpriteBatcher::BeginBatch(const yatRecord& record) {
    EndBatch();
    batch_ = &record;
    singleColourSlots_ = true;
    UsePreset(record.preset);
    if (HasRendererTexture(record.primitive)) agSetTexture(record.texture);
    if (HasDeviceTexture(record.primitive)) device_->SetTexture(0, record.deviceTexture);
}

void SpriteBatcher::AddSlots(std::span<const yatVertex> slots) {
    const std::size_t slotSize = yatVerticesPerSlot(batch_->primitive);
    if (!IsOnScreen(batch_->primitive)) {
        worldVertices_.insert(worldVertices_.end(), slots.begin(), slots.end());
        return;
    }
    const float shift = batch_->primitive == ScreenLines ? 0.0f : kToPixelCentres;
    gfx::Argb mixedColours = 0;  // Any bit in which a corner differs from the first corner of its slot.
    ScreenVertex* out = screenVertices_.data() + screenCount_;
    for (std::size_t first = 0; first < slots.size(); first += slotSize) {
        const gfx::Argb colour = slots[first].colour;
        for (const yatVertex& vertex : slots.subspan(first, slotSize)) {
            mixedColours |= vertex.colour ^ colour;
            *out++ = {vertex.position + Vec3{shift, shift, 0}, 1.0f, vertex.colour, vertex.uv};
        }
    }
    screenCount_ += slots.size();
    singleColourSlots_ = singleColourSlots_ && mixedColours == 0;
}

void SpriteBatcher::EndBatch() {
    TakeWaiting();
    if (!batch_) return;
    const gfx::Primitive topology = TopologyOf(batch_->primitive);
    gfx::Shading& shading = device_->State().shading;
    const gfx::Shading presetShading = shading;
    // On the screen every vertex has rhw 1, so interpolating a colour that does not change gives exactly that colour.
    if (singleColourSlots_ && IsOnScreen(batch_->primitive)) shading = gfx::Shading::Flat;
    const auto draw = [&](auto vertices, gfx::VertexFormat position) {
        const std::size_t quads = topology == gfx::Primitive::TriangleList ? vertices.size() / 4 : 0;
        device_->SetVertexFormat(position | kColourAndUv);
        device_->DrawVertices(topology, vertices, std::span(quadIndices_).first(quads * kQuadTriangles.size()));
    };
    if (IsOnScreen(batch_->primitive)) {
        draw(std::span(screenVertices_).first(screenCount_), gfx::vertex::kScreenPosition);
        unflushed_ += screenCount_;
        screenCount_ = 0;
    } else {
        draw(std::span(worldVertices_), gfx::vertex::kPosition);
        unflushed_ += worldVertices_.size();
        worldVertices_.clear();
    }
    shading = presetShading;
    batch_ = nullptr;
    if (flushAt_ - unflushed_ < kLargestSlot) {
        device_->Flush();
        remaining_ -= std::min(remaining_, unflushed_);
        unflushed_ = 0;
        flushAt_ = NextPart(remaining_);
    }
}

void SpriteBatcher::UsePreset(yatPreset preset) {
    if (!preset_) yatApplyPreset(*device_, yatPreset::Base);
    if (preset_ != preset) yatApplyPreset(*device_, preset);
    preset_ = preset;
}
