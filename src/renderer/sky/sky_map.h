#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/texture.h"

/// A DDS cube map, by file name (a stored path) or as the file's bytes. With neither it is no image.
struct AgSkyImage {
    AgSkyImage() = default;
    AgSkyImage(std::string_view fileName) : name(fileName) {}
    AgSkyImage(const char* fileName) : name(fileName) {}
    AgSkyImage(std::span<const std::uint8_t> file) : bytes(file.begin(), file.end()) {}
    AgSkyImage(std::vector<std::uint8_t> file) : bytes(std::move(file)) {}

    bool Empty() const { return name.empty() && bytes.empty(); }

    std::string name;
    std::vector<std::uint8_t> bytes;
};

/// Surroundings of the scene: drawn behind it, and a source of its light.
struct AgSkyMap {
    AgSkyImage cubeImage;
    AgSkyImage diffuseImage;  ///< Without one, the diffuse cube is made from the other.

    gfx::TexturePtr reflectionCube;  ///< Null without a device, and when the image is missing or bad.
    gfx::TexturePtr diffuseCube;     ///< The same surroundings blurred, as a matte surface sees them.

    float weight = 0;      ///< Its share of the sky, and the strength of its light.
    bool enabled = false;  ///< It lights the scene.
};

void agClearSkyMapSlot(AgSkyMap& slot);
/// With a cube image the slot starts at full weight and enabled; without, it is empty. Makes no cubes.
void agInitSkyMapSlot(AgSkyMap& slot, AgSkyImage cube, AgSkyImage diffuse);

void agCreateSkyMapCubes(AgSkyMap& slot);
void agReleaseSkyMapCubes(AgSkyMap& slot);

inline bool agSkyMapActive(const AgSkyMap& slot) {
    return slot.enabled && slot.weight > 0;
}

/// Cubes made from now on hold half floats, or else eight bits a channel.
void agSetSkyCubeFormat(bool highRange);

/// A file that is not found under its name is looked for in the texture path. High-range colours end at 32.
gfx::TexturePtr agLoadSkyCube(const AgSkyImage& image);

/// Keeps only the low frequencies of `reflectionCube`, which was loaded from `image`. Null for a null cube. An
/// eight-bit cube's light is read again at high range from `image`, when that is found under its own name.
gfx::TexturePtr agMakeDiffuseCube(const gfx::TexturePtr& reflectionCube, const AgSkyImage& image);
