#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "renderer/textures/texture_record.h"

/// The one list of shared textures. Asking for a source that a record holds gives that record with its count raised.
/// A request never fails: a missing or bad image gives a record without a device texture.
///
/// Files are read from the data archive, or else from the disk, as texture path + file name.

/// Names are compared as the records hold them: a file found through the texture path is known from then on by the
/// path that worked, so only a request of that path shares it. Without an `alphaName`, any alpha image matches.
TextureRecord* agFindOrCreateTextureByName(std::string_view name, std::optional<std::string_view> alphaName,
                                           AgTextureTag tag, int mipLevels);

inline TextureRecord* agCreateTextureFromFile(std::string_view name,
                                              std::optional<std::string_view> alphaName = std::nullopt,
                                              AgTextureTag tag = kPlainTextureTag) {
    return agFindOrCreateTextureByName(name, alphaName, tag, 1);
}

/// Image files in memory. The record copies them, and a request shares it only when it passes the record's own copies
/// of both files, as one that builds a texture from a found one does. Fresh bytes always make a new record.
struct AgTextureFiles {
    std::span<const std::uint8_t> data;
    std::span<const std::uint8_t> alphaData = {};
    std::string_view name = {};       ///< Its markers count as they do for a file on disk.
    std::string_view alphaName = {};  ///< The alpha image is read from this file, as a named one is.
};

TextureRecord* agFindOrCreateTexture(const AgTextureFiles& files, AgTextureTag tag, int mipLevels);

inline TextureRecord* agFindOrCreateTextureDefault(const AgTextureFiles& files, AgTextureTag tag = kPlainTextureTag) {
    return agFindOrCreateTexture(files, tag, 1);
}

/// Lowers the count of `record` and of the records made right after it, `count` in all, and frees those that reach
/// 0: the frames of an animated texture, when they were made one after another. A record not in the list is ignored.
void agReleaseTexture(const TextureRecord* record, int count = 1);

/// 0 for a record that is not in the list.
int agTextureUseCount(const TextureRecord* record);
/// The length of the list.
std::size_t agTextureRecordCount();

/// Keeps a record's memory alive past agImageMan_Clear, which then only empties it. Does not raise the count.
std::shared_ptr<TextureRecord> agPinTexture(const TextureRecord* record);

/// Frees every record, whatever its count.
void agImageMan_Clear();

/// Makes the device textures that are missing.
void agLoadAllTextures();
void agReleaseAllTextures();
