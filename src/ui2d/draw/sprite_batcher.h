#pragma once

#include <optional>
#include <vector>

#include "platform/gfx/device.h"
#include "ui2d/draw/sprite_queue.h"

/// Draws the queue. Neighbouring records of one kind, preset and texture go to the device as a single draw, and the
/// device is flushed between the parts of a long frame, so that it can work on one while the next is handed over.
/// A draw on the screen whose slots each have a single colour is shaded flat: the picture is the same, and the device
/// need not interpolate the colour over every pixel. A glyph goes as a single point where that gives the picture of
/// its two triangles (see `WayOf`): a renderer that sets primitives up on this thread does so in about half the time.
class SpriteBatcher {
public:
    SpriteBatcher();

    /// Within a scene. It leaves the device in the states of the last record.
    void Draw(gfx::Device& device, const SpriteQueue& queue);

private:
    struct ScreenVertex {
        Vec3 position;
        float rhw;
        gfx::Argb colour;
        gfx::Float2 uv;
    };
    /// A glyph's box, for the glyph point program.
    struct GlyphPoint {
        Vec3 centre;
        float rhw;
        float size;  ///< The edge of the square point, which holds the box with half a pixel to spare.
        gfx::Argb colour;
        gfx::Float2 topLeft, bottomRight, uvTopLeft, uvBottomRight;
    };
    /// Where glyph points can stand in for their triangles.
    struct GlyphArea {
        struct Edges {
            float left = 0, top = 0, right = 0, bottom = 0;
        };
        Edges viewport;  ///< Its edges in pixels.
        Edges reach;     ///< Where the box of a glyph point may lie.
        float largestPoint = 0;
    };

    void Add(const yatRecord& record);
    void BeginBatch(const yatRecord& record);
    /// Vertices that the open batch can still take.
    std::size_t Room() const;
    /// Whole slots, all of which fit in the open batch.
    void AddSlots(std::span<const yatVertex> slots);
    /// Adds the slots that wait to the open batch.
    void TakeWaiting();
    void EndBatch();
    /// Spans of vertices, quads as two triangles.
    template <typename Vertices>
    void DrawVertices(gfx::Primitive topology, const Vertices& vertices, gfx::VertexFormat position);
    /// Whether glyphs can go as points: the device has their program, and the states want no other.
    bool CanDrawGlyphPoints();
    /// Draws glyph quads in their order, each that can be one as a point (see `WayOf`).
    void DrawGlyphs(std::span<const ScreenVertex> quads);
    enum class GlyphWay { Point, Triangles, Unseen };
    /// A quad can be a point if it is an upright box of one colour that the point can draw whole: its centre is in
    /// the viewport, it reaches out of it only where the target ends, and it is small enough. One that lies wholly
    /// outside the viewport is not seen at all.
    static GlyphWay WayOf(std::span<const ScreenVertex, 4> corners, const GlyphArea& area, GlyphPoint& point);
    void DrawGlyphPoints();
    void UsePreset(yatPreset preset);

    gfx::Device* device_ = nullptr;
    std::optional<yatPreset> preset_;           ///< None when even the base states must be set again.
    const yatRecord* batch_ = nullptr;          ///< The first record of the open batch.
    std::span<const yatVertex> waiting_;        ///< Slots of the open batch that are yet to be added.
    bool singleColourSlots_ = true;             ///< Every slot of the open batch has one colour at all its corners.
    std::vector<ScreenVertex> screenVertices_;  ///< Room for a whole batch, of which the first `screenCount_` are used.
    std::size_t screenCount_ = 0;
    std::vector<yatVertex> worldVertices_;
    std::vector<GlyphPoint> glyphPoints_;
    gfx::PixelProgramPtr glyphProgram_;
    bool glyphProgramTried_ = false;
    std::size_t remaining_ = 0;  ///< Vertices of the queue not yet drawn before the last flush.
    std::size_t flushAt_ = 0;    ///< The size of the current part.
    std::size_t unflushed_ = 0;  ///< Vertices drawn since the device was last flushed.
    std::vector<std::uint16_t> quadIndices_;
};
