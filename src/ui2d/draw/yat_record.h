#pragma once

#include <cstdint>

#include "core/util/math.h"
#include "platform/gfx/texture.h"

struct TextureRecord;
struct yatAgsSlot;

/// What the slots of a record hold, and so how it is drawn.
enum class yatPrimitive : std::uint8_t {
    None = 0,
    Points3D = 1,
    ScreenLines = 2,
    Lines3D = 3,
    ScreenRects = 4,
    Rects3D = 5,
    TexturedScreenQuads = 6,  ///< These two take a texture of the renderer,
    TexturedQuads3D = 7,
    DirectScreenQuads = 8,  ///< and these two one of the device.
    DirectQuads3D = 9,
    AgsInstance = 10,
    Viewport = 11,  ///< Draws nothing.
};

/// The device states that a record is drawn under.
enum class yatPreset : std::uint8_t {
    Base = 0,
    Points3D = 1,
    Screen = 2,
    Blended3D = 3,
    Additive3D = 4,
    TexturedScreen = 5,
    TexturedScreenAdditive = 6,
    Textured3D = 7,
    SecondTexturedScreen = 8,
    Unchanged = 9,
    SecondUnchanged = 10,
    SecondTextured3D = 11,
    TexturedAdditive3D = 12,
    Glyphs = 13,
    Glyphs3D = 14,
    Ags = 15,
};

/// Layers 0 to 10 are drawn in that order; within one, records come in the order of their first draws.
inline constexpr int kYatLayerCount = 11;
inline constexpr int kYatBackLayer = 2;     ///< The back cover and the loading screen.
inline constexpr int kYatDefaultLayer = 6;  ///< Windows and text.
inline constexpr int kYatShapeLayer = 7;    ///< Lines and rectangles.
inline constexpr int kYatPictureLayer = 8;  ///< Animations, and the text that goes with them.
inline constexpr int kYatFrontLayer = 9;    ///< The front cover.

/// On the screen, pixel n reaches from n to n + 1; a line's ends name the pixels themselves.
struct yatVertex {
    Vec3 position;
    gfx::Argb colour = 0xFFFFFFFF;
    gfx::Float2 uv;
};

/// The vertices in one slot. Four of them go round their quad.
constexpr int yatVerticesPerSlot(yatPrimitive primitive) {
    switch (primitive) {
        case yatPrimitive::None:
        case yatPrimitive::AgsInstance:
        case yatPrimitive::Viewport: return 0;
        case yatPrimitive::Points3D: return 1;
        case yatPrimitive::ScreenLines:
        case yatPrimitive::Lines3D: return 2;
        default: return 4;
    }
}

/// One entry of the draw queue: a run of slots of one kind. It owns nothing that it points at.
struct yatRecord {
    yatPrimitive primitive = yatPrimitive::None;
    yatPreset preset = yatPreset::Base;
    int layer = kYatDefaultLayer;
    int capacity = 0;
    int used = 0;  ///< Slots filled in this frame.

    yatVertex* vertices = nullptr;
    yatAgsSlot* ags = nullptr;
    const gfx::Viewport* viewport = nullptr;
    const TextureRecord* texture = nullptr;
    gfx::TexturePtr deviceTexture;

    const yatRecord* copiedFrom = nullptr;  ///< The sprite whose own slots were all taken.
};

/// Each channel is clamped to 0..1, multiplied by 255 and truncated.
gfx::Argb yatPackColour(const gfx::Color& colour);
