#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "renderer/textures/texture_record.h"

/// Makes the record's device texture unless it has one. Does nothing without a device.
///
/// Markers in the name:
///   _normalmap  a ready normal map; not loaded below the full shader level
///   _nmip       no smaller levels
///   _col_p      the first colour of a BMP's palette is transparent
///   _col_b      black is transparent
///   _alpha_s    alpha is the brightness
///   _alpha_     a BMP keeps four bits of alpha on a device that has only 16-bit formats
void agLoadTexture(TextureRecord& record);

/// The folder, with its closing slash, in which textures are found by their file name alone.
void agSetTexturePath(std::string_view directory);
const std::string& agGetTexturePath();

/// Whether a texture that is not in the texture path is also looked for under its name as given.
void agSetRendererFlag(bool directNameFallback);

/// Textures loaded from now on go without their `lodLimit` largest levels, if they have more.
void agSetTextureQuality(std::uint32_t lodLimit);

/// What follows the last backslash or, when there is none, the last slash. `path` is in code page 932.
std::string agStripDirectory(std::string_view path);
