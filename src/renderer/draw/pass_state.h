#pragma once

#include <array>

#include "renderer/draw/light_slot.h"
#include "renderer/sky/sky_map.h"

inline constexpr int kSkyMapCount = 8;

/// What lights the meshes, apart from the ambient colours.
struct AgPassState {
    std::array<AgLightSlot, gfx::kLightCount> lightSlots;
    std::array<AgSkyMap, kSkyMapCount> skyMaps;
    bool envReflection = true;  ///< Bump-mapped parts reflect the sky maps instead of their own sphere map.
    bool hdrMode = true;        ///< Light is not clamped to 1. Programs and cubes follow when they are next made.
};

AgPassState& agPassState();

// Its share of the device's life.

void agInitPassState();
/// At device creation: the lookup textures and the sky maps' cubes.
void agCreatePassStateObjects();
/// Builds the programs.
bool agRestorePassState();
void agInvalidatePassState();
void agDeletePassStateObjects();

void agSetEnvReflection(bool on);
void agSetHdrMode(bool on);

// Sky-map slots. One that does not exist is ignored, and has weight 0.

/// The images are copied; the cubes are made at once when there is a device. An empty `cube` empties the slot.
void agSetSkyMap(int slot, AgSkyImage cube, AgSkyImage diffuse = {});
void agSetSkyMapWeight(int slot, float weight);
float agGetSkyMapWeight(int slot);
void agSetSkyMapEnabled(int slot, bool enabled);
