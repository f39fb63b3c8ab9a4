#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/device.h"
#include "renderer/model/material_record.h"

/// What a texture is for. Models pass their layer's kind; all values but the last two here mean a plain image.
using AgTextureTag = std::uint32_t;

inline constexpr AgTextureTag kPlainTextureTag = 0;
inline constexpr AgTextureTag kBumpTextureTag = 6;  ///< A height image, which becomes a normal map.
inline constexpr AgTextureTag kPaletteTextureTag = 9999;

/// Where an image comes from, and the device texture that was made of it.
struct TextureRecord {
    TextureRecord* prevFrame = nullptr;  ///< The frames of an animated texture form a chain.
    TextureRecord* nextFrame = nullptr;

    /// As requested, until the file is found through the texture path: from then on the path that worked, where it
    /// is looked for alone. Markers in it steer the loader.
    std::string name;
    std::string
        alphaName;  ///< Of a second image, whose red becomes the alpha channel; empty for none. Found as `name`.
    AgTextureTag tag = kPlainTextureTag;
    std::vector<std::uint8_t> data;       ///< An image file in memory; empty when the file is found by its name.
    std::vector<std::uint8_t> alphaData;  ///< Kept for the owner. The alpha image itself is read by `alphaName`.
    int mipLevels = 1;                    ///< 0 for all that the size allows.
    bool nameResolved = false;            ///< `name` is the path at which the file was found.
    bool alphaNameResolved = false;

    gfx::TexturePtr texture;        ///< Null while not loaded, and when the image is missing or bad.
    gfx::TexturePtr heightTexture;  ///< What a normal map was made from.
    std::unique_ptr<gfx::Palette> palette;
};

/// Gives the record an empty texture. False without a device, or for a size or format that cannot be had.
bool agCreateBlankTexture(TextureRecord& record, int width, int height, gfx::Format format, int levels);
void agReleaseTextureObjects(TextureRecord& record);

/// Makes `frame`, which must be in no chain, the successor of `element`.
void agListInsertAfter(TextureRecord& element, TextureRecord& frame);
/// Takes a frame out of its chain and joins its neighbours.
void agListUnlink(TextureRecord& frame);

// All of these take a null record, and give null where there is no texture.

gfx::TexturePtr agGetTextureHandle(const TextureRecord* record);
/// That of the frame `index` steps down the chain.
gfx::TexturePtr agGetTextureAt(const TextureRecord* first, std::int32_t index);
/// That of the current frame of `description`.
gfx::TexturePtr agGetFrameTexture(const TextureRecord* first, const AgModelTexture& description);
gfx::TexturePtr agGetFrameHeightTexture(const TextureRecord* first, const AgModelTexture& description);
