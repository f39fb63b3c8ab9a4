#pragma once

#include "ui2d/draw/yat_quad.h"

// The 2D draw library: the one way by which anything gets on top of the 3D view. Main thread only.
//
// Draw calls only queue, and give false when a pool is full and the item was dropped. yatDraw_FlushFrame draws
// the queue, layer by layer. Positions are in pixels. Sprites are in yat_sprite.h and ags_sprite.h.

/// Makes the resource link and `gpYatCAGS`, and empties the queue.
void yatDraw_Init();
/// Releases every loaded AGS file.
void yatDraw_ClearAgs();
void yatDraw_Cleanup();

/// Sets the device's world matrix to the identity, for the 2D pass.
void _yatUtilCalcuViewMatrix();
/// Draws the queue in a scene of its own, over a cleared depth buffer. The queue is emptied even without a device.
void yatDraw_FlushFrame();
/// Draws and empties the queue within a scene, and hands the device's states back to the renderer.
void yatFlushSprites();
/// Empties the queue without drawing it.
void yatResetSpriteQueue();

/// The end pixel is not drawn.
bool yatDrawLine(float x1, float y1, float x2, float y2, const gfx::Color& colour);
/// Filled, between two opposite corners.
bool yatDrawRect(float x1, float y1, float x2, float y2, const gfx::Color& colour);
/// A rectangle from (0, 0) to the x and y of `size`, at its z as the depth.
bool yatQueueFullRectFront(const Vec3& size, const gfx::Color& colour);
bool yatQueueFullRectBack(const Vec3& size, const gfx::Color& colour);

/// Queues a viewport record, on the layer of `source` if there is one. It has no effect on the picture.
bool yatQueueViewport(const yatRecord* source, const gfx::Viewport& viewport);
bool yatQueueViewportDefault(const yatRecord* source, int x, int y, int width, int height);

// For the font: make a record, add its quads, and append it, all before making the next one.

/// Valid until the queue is emptied; null when the pool is used up.
yatRecord* yatMakeGlyphSprite(const gfx::TexturePtr& texture);
/// A width or height of 0 means 32.
bool yatAddGlyphQuad(yatRecord* record, gfx::Float2 position, const yatBox& uv, gfx::Argb colour, float width,
                     float height);
void yatAppendToLayer(yatRecord& record);

/// Chooses the picture of the loading screen: 1 to 7, or 0 for none.
void yatSetLoadingImage(int number);
/// Black over the whole client area, and the picture over that; `fade` runs from 0 (unseen) to 1.
bool yatDrawLoadingScreen(float fade);
