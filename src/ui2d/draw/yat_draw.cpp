#include "ui2d/draw/yat_draw.h"

#include <algorithm>

#include "core/util/format.h"
#include "renderer/core/render_states.h"
#include "renderer/core/renderer_state.h"
#include "renderer/textures/texture_loader.h"
#include "ui2d/draw/sprite_batcher.h"
#include "ui2d/draw/yat_cags.h"
#include "ui2d/draw/yat_sprite.h"
#include "ui2d/virtual_screen/virtual_screen.h"

namespace {

constexpr int kLastLoadingImage = 7;
constexpr float kLoadingCoverDepth = 0.99f;
constexpr float kDefaultGlyphSize = 32.0f;

int gLoadingImage = 0;
yatSpritePtr gLoadingSprite;

bool QueueRect(const yatBox& place, float z, const gfx::Color& colour, int layer) {
    const yatRecord* record = yatQueue().AddShape(yatPrimitive::ScreenRects, layer);
    if (record) std::ranges::copy(yatMakeQuad(place, z, yatPackColour(colour)), record->vertices);
    return record != nullptr;
}

}  // namespace

void yatDraw_Init() {
    ResourceConnect_Init(1, false);
    if (!gpYatCAGS) gpYatCAGS = std::make_unique<yatCAGS>();
    agSetRendererFlag(true);
    agSetFog(false, 0.0f, 10.0f, 255, 0, 0);
    yatResetSpriteQueue();
}

void yatDraw_ClearAgs() {
    if (gpYatCAGS) gpYatCAGS->ReleaseAll();
}

void yatDraw_Cleanup() {
    yatSetLoadingImage(0);
    if (gpYatCAGS) gpYatCAGS->Shutdown();
    gpYatCAGS.reset();
}

void _yatUtilCalcuViewMatrix() {
    if (agDevice()) agDevice()->State().world = {};
}

void yatDraw_FlushFrame() {
    gfx::Device* device = agDevice();
    if (device && device->BeginScene()) {
        device->Clear({.depth = 1.0f});
        yatFlushSprites();
        device->EndScene();
    }
    yatResetSpriteQueue();
}

void yatFlushSprites() {
    static SpriteBatcher batcher;
    if (agDevice()) batcher.Draw(*agDevice(), yatQueue());
    agSetRenderStatePreset();
    yatResetSpriteQueue();
}

void yatResetSpriteQueue() {
    yatQueue().Reset();
}

bool yatDrawLine(float x1, float y1, float x2, float y2, const gfx::Color& colour) {
    const yatRecord* record = yatQueue().AddShape(yatPrimitive::ScreenLines, kYatShapeLayer);
    if (!record) return false;
    record->vertices[0] = {{x1, y1, 0}, yatPackColour(colour)};
    record->vertices[1] = {{x2, y2, 0}, yatPackColour(colour)};
    return true;
}

bool yatDrawRect(float x1, float y1, float x2, float y2, const gfx::Color& colour) {
    return QueueRect({x1, y1, x2, y2}, 0, colour, kYatShapeLayer);
}

bool yatQueueFullRectFront(const Vec3& size, const gfx::Color& colour) {
    return QueueRect({0, 0, size.x, size.y}, size.z, colour, kYatFrontLayer);
}

bool yatQueueFullRectBack(const Vec3& size, const gfx::Color& colour) {
    return QueueRect({0, 0, size.x, size.y}, size.z, colour, kYatBackLayer);
}

bool yatQueueViewport(const yatRecord* source, const gfx::Viewport& viewport) {
    return source ? yatQueue().AddViewport(viewport, source->layer, source->preset)
                  : yatQueue().AddViewport(viewport, kYatDefaultLayer, yatPreset::Base);
}

bool yatQueueViewportDefault(const yatRecord* source, int x, int y, int width, int height) {
    return yatQueueViewport(source, {x, y, width, height, 0.0f, 1.0f});
}

yatRecord* yatMakeGlyphSprite(const gfx::TexturePtr& texture) {
    return yatQueue().MakeGlyphRecord(texture);
}

bool yatAddGlyphQuad(yatRecord* record, gfx::Float2 position, const yatBox& uv, gfx::Argb colour, float width,
                     float height) {
    yatVertex* slot = record && agDevice() ? yatQueue().AddGlyphQuad(*record) : nullptr;
    if (!slot) return false;
    const yatBox place{position.x, position.y, position.x + (width != 0 ? width : kDefaultGlyphSize),
                       position.y + (height != 0 ? height : kDefaultGlyphSize)};
    std::ranges::copy(yatMakeQuad(place, 0, colour, uv), slot);
    return true;
}

void yatAppendToLayer(yatRecord& record) {
    yatQueue().Append(record);
}

void yatSetLoadingImage(int number) {
    number = std::clamp(number, 0, kLastLoadingImage);
    if (number == gLoadingImage) return;
    gLoadingImage = number;
    ReleaseSprite(gLoadingSprite);
    if (number == 0) return;
    gLoadingSprite =
        _yatMakeSprite(Format("%s%02d%s", "/../data/media/texture/loading", number, ".tga"), 1, kYatBackLayer);
}

bool yatDrawLoadingScreen(float fade) {
    const float width = kVirtualScreenWidth * GetScreenScaleX(), height = kVirtualScreenHeight * GetScreenScaleY();
    const bool covered = yatQueueFullRectBack({width, height, kLoadingCoverDepth}, {0, 0, 0, 1});
    if (!gLoadingSprite) return covered;

    const yatTexelRect picture{0, 0, static_cast<int>(kVirtualScreenWidth), static_cast<int>(kVirtualScreenHeight)};
    return yatDrawTextureSpriteRect(gLoadingSprite.get(), {0, 0}, picture, {fade, fade, fade, fade}, width, height) &&
           covered;
}
