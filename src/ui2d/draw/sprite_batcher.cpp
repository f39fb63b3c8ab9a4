#include "ui2d/draw/sprite_batcher.h"

#include "renderer/core/render_states.h"
#include "renderer/textures/texture_record.h"
#include "renderer/vmt/ashgrove_renderer.h"
#include "ui2d/draw/ags_sprite.h"
#include "ui2d/draw/render_presets.h"

namespace {

using enum yatPrimitive;

constexpr std::size_t kMaxBatchVertices = 1 << 16;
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

SpriteBatcher::SpriteBatcher() {
    for (std::size_t first = 0; first < kMaxBatchVertices; first += 4) {
        for (const std::uint16_t corner : kQuadTriangles)
            quadIndices_.push_back(static_cast<std::uint16_t>(first + corner));
    }
}

void SpriteBatcher::Draw(gfx::Device& device, const SpriteQueue& queue) {
    device_ = &device;
    device.State().world = {};
    preset_.reset();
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
    for (int slot = 0; slot < record.used; ++slot) {
        const bool full = screenVertices_.size() + worldVertices_.size() + slotSize > kMaxBatchVertices;
        if (!batch_ || full || !SharesBatch(*batch_, record)) BeginBatch(record);
        AddSlot({record.vertices + slot * slotSize, slotSize});
    }
}

void SpriteBatcher::BeginBatch(const yatRecord& record) {
    EndBatch();
    batch_ = &record;
    UsePreset(record.preset);
    if (HasRendererTexture(record.primitive)) agSetTexture(record.texture);
    if (HasDeviceTexture(record.primitive)) device_->SetTexture(0, record.deviceTexture);
}

void SpriteBatcher::AddSlot(std::span<const yatVertex> slot) {
    if (!IsOnScreen(batch_->primitive)) {
        worldVertices_.insert(worldVertices_.end(), slot.begin(), slot.end());
        return;
    }
    const float shift = batch_->primitive == ScreenLines ? 0.0f : kToPixelCentres;
    for (const yatVertex& vertex : slot) {
        screenVertices_.push_back({vertex.position + Vec3{shift, shift, 0}, 1.0f, vertex.colour, vertex.uv});
    }
}

void SpriteBatcher::EndBatch() {
    if (!batch_) return;
    const gfx::Primitive topology = TopologyOf(batch_->primitive);
    const auto draw = [&](auto& vertices, gfx::VertexFormat position) {
        const std::size_t quads = topology == gfx::Primitive::TriangleList ? vertices.size() / 4 : 0;
        device_->SetVertexFormat(position | kColourAndUv);
        device_->DrawVertices(topology, vertices, std::span(quadIndices_).first(quads * kQuadTriangles.size()));
        vertices.clear();
    };
    if (IsOnScreen(batch_->primitive)) {
        draw(screenVertices_, gfx::vertex::kScreenPosition);
    } else {
        draw(worldVertices_, gfx::vertex::kPosition);
    }
    batch_ = nullptr;
}

void SpriteBatcher::UsePreset(yatPreset preset) {
    if (!preset_) yatApplyPreset(*device_, yatPreset::Base);
    if (preset_ != preset) yatApplyPreset(*device_, preset);
    preset_ = preset;
}
