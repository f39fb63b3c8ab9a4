#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/util/allocator.h"
#include "renderer/textures/texture_record.h"
#include "ui2d/ags/ags_object.h"
#include "ui2d/draw/yat_record.h"

/// The one slot of an AGS sprite.
struct yatAgsSlot {
    Vec3 position;    ///< In virtual-screen units.
    float phase = 0;  ///< The time as a share of the last frame; below 0 the animation's own time runs on.
    std::unique_ptr<AgsObject> instance;
    const AgsData* agsData = nullptr;
    ImageHandle imageHandle = kNoImage;
};

/// Something to draw in any frame, with the slots, texture or animation that it owns. Main thread only.
///
/// Drawing only queues. A sprite that is destroyed before the frame's flush is simply not drawn.
class yatSprite : public yatRecord, public common::HookAllocated {
public:
    yatSprite(yatPrimitive kind, yatPreset statePreset, int drawLayer, int slotCount);
    yatSprite(const yatSprite&) = delete;
    yatSprite& operator=(const yatSprite&) = delete;
    ~yatSprite();

    /// The file of that name in the renderer's texture folder, or else `path` read from the working directory with
    /// one leading slash dropped.
    void LoadImage(std::string_view path);
    /// The image, padded to powers of two; null when it is missing or bad, or there is no device yet.
    /// No other sprite shares it, so its texels may be rewritten.
    gfx::Texture* GetTexture();

    /// Null unless this is an AGS sprite that plays something.
    AgsObject* GetInstance() const { return agsSlot_.instance.get(); }

private:
    common::HookVector<yatVertex> ownVertices_;
    TextureRecord image_;
    yatAgsSlot agsSlot_;
};

using yatSpritePtr = std::unique_ptr<yatSprite>;

/// A new sprite, or null when there is no memory for it or its slots.
yatSpritePtr yatNewSprite(yatPrimitive kind, yatPreset statePreset, int drawLayer, int slotCount);

/// A sprite of `slotCount` quads that shows an image file. It draws nothing if the file is missing. The working
/// directory, against which the name is read, is written to standard output, and the renderer's texture folder
/// becomes the working directory followed by the name's folder part, as they stand.
/// More draws in one frame than it has slots are fine: they come out of the queue's own pool.
///
/// With an empty name: a sprite of untextured rectangles on the default layer. Null without memory.
yatSpritePtr _yatMakeSprite(std::string_view imageName, int slotCount, int layer);

inline void ReleaseSprite(yatSpritePtr& sprite) {
    sprite.reset();
}

// These three queue one quad of a texture sprite, in pixels; any other kind of sprite is a fatal stop.
// They give false when nothing was queued.

/// A rectangle of a sprite's image.
struct yatTexelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

inline constexpr float kYatSpriteDepth = 0.01f;

/// The whole texture, with its top left at `position`. A width or height of 0 or less is the texture's own.
bool yatDrawTextureSprite(yatSprite* sprite, gfx::Float2 position, const gfx::Color& colour, float width = 0,
                          float height = 0, float z = kYatSpriteDepth);
bool yatDrawTextureSpriteRect(yatSprite* sprite, gfx::Float2 position, const yatTexelRect& source,
                              const gfx::Color& colour, float width, float height);
/// At the size of `source`, turned anticlockwise by `angle` radians about `centre`.
bool yatDrawTextureSpriteRotated(yatSprite* sprite, const Vec3& centre, const yatTexelRect& source,
                                 const gfx::Color& colour, float angle);

/// Would draw a sprite without the queue; no kind of sprite can be drawn that way.
inline void yatDrawSpriteNow(yatSprite*) {}

/// False for a null sprite, and with a fatal stop for one of another kind.
bool yatRequireKind(const yatSprite* sprite, yatPrimitive kind);
