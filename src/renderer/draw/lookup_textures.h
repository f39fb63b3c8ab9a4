#pragma once

#include "platform/gfx/texture.h"

/// Textures that hold functions for the pixel programs.
struct AgLookupTextures {
    gfx::TexturePtr normalisationCube;  ///< From any direction to its unit vector, as a colour.
    gfx::TexturePtr specularRamp;       ///< u to the power of 16.
    gfx::TexturePtr depthRamp;          ///< The number of the texel: eight bits in red, three more atop green.
    gfx::TexturePtr whiteTexture;
};

const AgLookupTextures& agLookupTextures();

/// Makes the textures that are missing. False when the depth ramp cannot be had.
bool agCreateLookupTextures();
void agReleaseLookupTextures();
inline void agClearLookupTextures() {
    agReleaseLookupTextures();
}

/// Null for an impossible size.
gfx::TexturePtr agMakeNormalisationCube(int edge, int levels);
