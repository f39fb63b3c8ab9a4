#include "ui2d/draw/sprite_batcher.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "renderer/core/render_states.h"
#include "renderer/textures/texture_record.h"
#include "renderer/vmt/ashgrove_renderer.h"
#include "ui2d/draw/ags_sprite.h"
#include "ui2d/draw/render_presets.h"
#include "ui2d/draw/shader_files.h"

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

constexpr std::size_t kQuadCorners = 4;
constexpr std::array<std::uint16_t, 6> kQuadTriangles{0, 1, 2, 0, 2, 3};
constexpr gfx::VertexFormat kColourAndUv = gfx::vertex::kDiffuse | gfx::vertex::TexCoordSets(1);
/// The glyph point program reads the box's two corners and their texture coordinates from these coordinate sets.
constexpr int kGlyphPointSets = 4;
constexpr gfx::VertexFormat kGlyphPointFormat = gfx::vertex::kScreenPosition | gfx::vertex::kPointSize |
                                                gfx::vertex::kDiffuse | gfx::vertex::TexCoordSets(kGlyphPointSets);
/// The point holds the box with this much to spare on every side, so that the device's own rule for pixels on the
/// edge of a point never matters: the program decides every pixel.
constexpr float kGlyphPointMargin = 0.5f;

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
    if (IsOnScreen(batch_->primitive)) {
        const auto vertices = std::span(screenVertices_).first(screenCount_);
        if (batch_->primitive == DirectScreenQuads && CanDrawGlyphPoints()) {
            DrawGlyphs(vertices);
        } else {
            DrawVertices(topology, vertices, gfx::vertex::kScreenPosition);
        }
        unflushed_ += screenCount_;
        screenCount_ = 0;
    } else {
        DrawVertices(topology, std::span(worldVertices_), gfx::vertex::kPosition);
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

template <typename Vertices>
void SpriteBatcher::DrawVertices(gfx::Primitive topology, const Vertices& vertices, gfx::VertexFormat position) {
    const std::size_t quads = topology == gfx::Primitive::TriangleList ? vertices.size() / kQuadCorners : 0;
    device_->SetVertexFormat(position | kColourAndUv);
    device_->DrawVertices(topology, vertices, std::span(quadIndices_).first(quads * kQuadTriangles.size()));
}

bool SpriteBatcher::CanDrawGlyphPoints() {
    if (!glyphProgramTried_) {
        glyphProgramTried_ = true;
        glyphProgram_ = device_->CreatePixelProgram({.name = "glyph points", .texts = {ui2d_glsl::kGlyphPoint}});
    }
    return glyphProgram_ && !device_->GetPixelProgram();
}

SpriteBatcher::GlyphWay SpriteBatcher::WayOf(std::span<const ScreenVertex, kQuadCorners> corners, const GlyphArea& area,
                                             GlyphPoint& point) {
    // Left top, left bottom, right bottom, right top.
    const ScreenVertex &a = corners[0], &b = corners[1], &c = corners[2], &d = corners[3];
    const bool upright = a.position.x == b.position.x && c.position.x == d.position.x && a.position.y == d.position.y &&
                         b.position.y == c.position.y && a.uv.x == b.uv.x && c.uv.x == d.uv.x && a.uv.y == d.uv.y &&
                         b.uv.y == c.uv.y;
    const bool even = a.position.z == b.position.z && a.position.z == c.position.z && a.position.z == d.position.z &&
                      a.rhw == 1 && b.rhw == 1 && c.rhw == 1 && d.rhw == 1 && a.colour == b.colour &&
                      a.colour == c.colour && a.colour == d.colour;
    const float left = a.position.x, top = a.position.y, right = c.position.x, bottom = c.position.y;
    if (!upright || !even || !(left < right && top < bottom)) return GlyphWay::Triangles;

    if (right <= area.viewport.left || left >= area.viewport.right || bottom <= area.viewport.top ||
        top >= area.viewport.bottom) {
        return GlyphWay::Unseen;
    }
    const Vec3 centre{(left + right) / 2, (top + bottom) / 2, a.position.z};
    const float size = std::max(right - left, bottom - top) + 2 * kGlyphPointMargin;
    const bool centred = centre.x > area.viewport.left && centre.x < area.viewport.right &&
                         centre.y > area.viewport.top && centre.y < area.viewport.bottom;
    const bool inside =
        left >= area.reach.left && right <= area.reach.right && top >= area.reach.top && bottom <= area.reach.bottom;
    if (!centred || !inside || size > area.largestPoint) return GlyphWay::Triangles;

    point = {.centre = centre,
             .rhw = 1,
             .size = size,
             .colour = a.colour,
             .topLeft = {left, top},
             .bottomRight = {right, bottom},
             .uvTopLeft = a.uv,
             .uvBottomRight = c.uv};
    return GlyphWay::Point;
}

void SpriteBatcher::DrawGlyphs(std::span<const ScreenVertex> quads) {
    // A point is clipped by its centre, not by its edges, and it can reach out of the viewport. Beyond the edges that
    // the viewport shares with the target, there are no pixels to reach.
    const gfx::Viewport& viewport = device_->GetViewport();
    const gfx::Texture& target = *device_->RenderTarget();
    GlyphArea area;
    area.viewport.left = static_cast<float>(viewport.x) + kToPixelCentres;
    area.viewport.top = static_cast<float>(viewport.y) + kToPixelCentres;
    area.viewport.right = area.viewport.left + static_cast<float>(viewport.width);
    area.viewport.bottom = area.viewport.top + static_cast<float>(viewport.height);
    constexpr float kNoEdge = std::numeric_limits<float>::infinity();
    area.reach = area.viewport;
    if (viewport.x <= 0) area.reach.left = -kNoEdge;
    if (viewport.y <= 0) area.reach.top = -kNoEdge;
    if (viewport.x + viewport.width >= target.Width()) area.reach.right = kNoEdge;
    if (viewport.y + viewport.height >= target.Height()) area.reach.bottom = kNoEdge;
    area.largestPoint = device_->GetCapabilities().maxPointSize;

    // Runs of points and of triangles, in their order. A glyph that shows nothing joins either.
    bool pointRun = true;
    std::size_t runStart = 0;  // The first quad of a run of triangles.
    const auto endRun = [&](std::size_t end) {
        if (pointRun && !glyphPoints_.empty()) DrawGlyphPoints();
        if (!pointRun && end > runStart) {
            DrawVertices(gfx::Primitive::TriangleList, quads.subspan(runStart, end - runStart),
                         gfx::vertex::kScreenPosition);
        }
        glyphPoints_.clear();
        runStart = end;
    };
    glyphPoints_.clear();
    for (std::size_t first = 0; first + kQuadCorners <= quads.size(); first += kQuadCorners) {
        GlyphPoint point;
        const GlyphWay way = WayOf(quads.subspan(first).first<kQuadCorners>(), area, point);
        if (way == GlyphWay::Unseen) continue;
        if ((way == GlyphWay::Point) != pointRun) {
            endRun(first);
            pointRun = !pointRun;
        }
        if (way == GlyphWay::Point) glyphPoints_.push_back(point);
    }
    endRun(quads.size());
}

void SpriteBatcher::DrawGlyphPoints() {
    // The program reads the stages' own coordinate sets.
    gfx::RenderState& state = device_->State();
    std::array<std::uint8_t, kGlyphPointSets> coordSets;
    for (int stage = 0; stage < kGlyphPointSets; ++stage) {
        coordSets[stage] = std::exchange(state.stages[stage].coordSet, static_cast<std::uint8_t>(stage));
    }
    device_->SetPixelProgram(glyphProgram_);
    device_->SetVertexFormat(kGlyphPointFormat);
    device_->DrawVertices(gfx::Primitive::PointList, glyphPoints_);
    device_->SetPixelProgram(nullptr);
    for (int stage = 0; stage < kGlyphPointSets; ++stage) state.stages[stage].coordSet = coordSets[stage];
}

void SpriteBatcher::UsePreset(yatPreset preset) {
    if (!preset_) yatApplyPreset(*device_, yatPreset::Base);
    if (preset_ != preset) yatApplyPreset(*device_, preset);
    preset_ = preset;
}
