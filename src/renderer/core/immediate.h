#pragma once

#include <cstdint>
#include <span>

#include "core/util/math.h"
#include "platform/gfx/device.h"

/// Draws a few vertices at a time that live in no buffer. Colours are red, green, blue and alpha, each 0..1.

enum class AgPrimitiveMode : std::int32_t {
    Keep = 0,  ///< That of the draw before.
    TriangleList = 1,
    TriangleStrip = 2,
    TriangleFan = 3,
    Rectangles = 4,  ///< Screen records only: each pair gives two opposite corners, the first also the colour.
    PointList = 10,
    LineList = 11,
    LineStrip = 12,
};

/// Lit by the device's lights and material.
struct AgLitRecord {
    Vec3 position;
    Vec3 normal;
    Vec4 colour{1, 1, 1, 1};
    float u = 0, v = 0;
};

/// This kind and the two below switch lighting off, and leave it off.
struct AgUnlitRecord {
    Vec3 position;
    Vec4 colour{1, 1, 1, 1};
    float u = 0, v = 0;
};

struct AgScreenRecord {
    Vec3 position;  ///< Pixel x and y, depth 0..1.
    float rhw = 1;
    Vec4 colour{1, 1, 1, 1};
    float u = 0, v = 0;
};

/// A screen record whose u and v are in texels of the texture last bound by agSetTexture.
struct AgScreenPixelRecord {
    Vec3 position;
    float rhw = 1;
    Vec4 colour{1, 1, 1, 1};
    float u = 0, v = 0;
};

/// Each sets the mode and draws. False without a device.
bool agDrawPrimitives(AgPrimitiveMode mode, std::span<const AgLitRecord> records);
bool agDrawPrimitives(AgPrimitiveMode mode, std::span<const AgUnlitRecord> records);
bool agDrawPrimitives(AgPrimitiveMode mode, std::span<const AgScreenRecord> records);
bool agDrawPrimitives(AgPrimitiveMode mode, std::span<const AgScreenPixelRecord> records);

/// Each draws in the current mode.
void agDrawLitRecords(std::span<const AgLitRecord> records);
void agDrawUnlitRecords(std::span<const AgUnlitRecord> records);
void agDrawScreenRecords(std::span<const AgScreenRecord> records);
void agDrawScreenPixelRecords(std::span<const AgScreenPixelRecord> records);

/// The whole primitives that `vertexCount` vertices make.
int agPrimitiveCount(gfx::Primitive primitive, int vertexCount);

enum class AgDrawTransform : std::uint32_t { World = 1, View = 2 };

/// Sets one matrix and gives the device the current view and projection again. False without a device.
bool agSetDrawTransform(AgDrawTransform which, const Mat4& matrix);

/// The twelve edges of a box, for debugging. Bits 0, 1 and 2 of a corner's number stand for x, y and z.
void agDrawBoxEdges(std::span<const Vec3, 8> corners, const Mat4& world);
