#pragma once

#include <array>
#include <cstdint>

#include "core/util/math.h"
#include "renderer/model/envelope.h"

enum class AgParticleDrawKind : std::uint32_t {
    Billboards = 1,
    Streaks = 4,
    VelocityQuads = 5,
    RotatingQuads = 6,
    Ribbons = 7,
    PlaneQuads = 8,
};

enum class AgEmitterShape : std::uint32_t {
    Point = 0,
    Segment = 1,
    Disc = 2,
    Rectangle = 3,
    Sphere = 4,
    MeshVertices = 5,
    MeshEdges = 6,
    MeshFaces = 7,
};

/// `Attract` makes the force vector a point in the node's space; every other value makes it a direction.
enum class AgForceMode : std::uint32_t { Direction = 0, Attract = 1 };

/// Each particle draws its own value from between the two ends.
struct AgCurveRange {
    AgCurveValue min;
    AgCurveValue max;

    static constexpr AgCurveRange Of(float low, float high) { return {{.value = low}, {.value = high}}; }
};

/// A grid of cells in one texture, in texels.
struct AgSpriteSheet {
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int16_t cellWidth = 0;
    std::int16_t cellHeight = 0;
    std::int16_t originX = 0;
    std::int16_t originY = 0;
    std::int16_t columns = 0;
    std::int16_t cellCount = 0;
};

/// The definition of a particle emitter. Times are in frames of 1/30 s, angles in radians, lengths in node space.
///
/// A field that the record's version does not have keeps the default given here.
struct AgEmitterRecord {
    static constexpr std::uint32_t kVersionFades = 0x30000;        ///< Shape scale, fade-out, transparency.
    static constexpr std::uint32_t kVersionFadeIn = 0x30001;       ///< Fade-in.
    static constexpr std::uint32_t kVersionBlockA = 0x40000;       ///< Rotation, values over life, trails.
    static constexpr std::uint32_t kVersionSpriteSheet = 0x40002;  ///< Sprite sheet.
    static constexpr std::uint32_t kVersionBlockB = 0x50000;       ///< Mesh collision.
    static constexpr std::uint32_t kVersionPlaneAngles = 0x50001;  ///< Plane angles.

    /// Places in `shapeVectors`.
    static constexpr std::size_t kShapeFirst = 0;   ///< First corner, or the disc's axis.
    static constexpr std::size_t kShapeSecond = 1;  ///< Second corner, or the outer (x) and inner (y) radius.
    static constexpr std::size_t kShapeTilt = 2;    ///< The direction that a rectangle faces.
    static constexpr std::size_t kBoundsMin = 6;
    static constexpr std::size_t kBoundsMax = 7;

    std::uint32_t version = kVersionPlaneAngles;
    std::int32_t node = kNoIndex;
    std::int32_t material = kNoIndex;
    AgParticleDrawKind drawKind = AgParticleDrawKind::Billboards;
    bool depthWrite = false;
    bool depthSort = false;

    AgEmitterShape shape = AgEmitterShape::Point;
    std::int32_t shapeMesh = 0;  ///< For the mesh shapes; its first vertex list then has triangles.
    bool velocityFromShape = false;
    std::array<Vec4, 8> shapeVectors{};
    AgCurveValue shapeScale{.value = 1};
    AgCurveValue scale{.value = 1};
    AgCurveVec4 offset;

    AgCurveValue emissionRate{.value = 1};  ///< Particles per frame; negative keeps exactly one alive.
    AgCurveVec4 startDirection{.value = {0, 1, 0, 0}};
    AgCurveRange speed;
    AgCurveRange spread;
    AgCurveRange lifetime = AgCurveRange::Of(30, 30);
    AgCurveRange mass = AgCurveRange::Of(1, 1);
    AgCurveRange size = AgCurveRange::Of(1, 1);
    AgCurveValue particleValue{.value = 0.98f};  ///< Copied into each particle.

    AgForceMode forceMode = AgForceMode::Direction;
    AgCurveVec4 force{.value = {0, -1, 0, 0}};
    AgCurveValue forceStrength;

    AgCurveVec4 colour{.value = {1, 1, 1, 1}};
    AgCurveValue transparency;
    AgCurveValue fadeIn;                       ///< Fraction of the lifetime.
    AgCurveValue fadeOutStart{.value = 0.9f};  ///< Fraction of the lifetime.
    AgCurveValue textureFrameRate;             ///< Negative spreads the frames over the lifetime.

    AgCurveRange startAngle;
    AgCurveRange angularSpeed;
    bool useSizeOverLife = false;
    AgCurveValue sizeOverLife{.value = 1};  ///< A life runs from frame 0 to frame 30 of the curve.
    bool useColourOverLife = false;
    AgCurveVec4 colourOverLife{.value = {1, 1, 1, 1}};
    bool useSpriteSheet = false;
    AgSpriteSheet spriteSheet;  ///< When used, its width, height and columns are positive.
    AgCurveValue trailCount;
    AgCurveValue trailSpacing;

    bool meshCollision = false;
    AgCurveRange restitution;
    AgCurveRange friction;
    std::uint32_t collisionMeshMask = 0;  ///< Bit i stands for mesh i of the instance.
    AgCurveVec4 planeAngles;

    bool UsesShapeMesh() const { return shape >= AgEmitterShape::MeshVertices && shape <= AgEmitterShape::MeshFaces; }
};
