#pragma once

#include "renderer/draw/draw_context.h"

// A material's colour layers: the first is lit, and the others are multiplied onto it. Both functions draw with the
// vertex stage that is set, and may leave the blending at "multiply".

/// With a vertex program, which has one set of coordinates: a draw for each layer.
void agDrawLayers(const AgDrawContext& context, const AgMaterialBinding& binding);

/// With the fixed vertex stage: as many layers in one draw as the settings allow.
void agDrawLayersFixed(const AgDrawContext& context, const AgMaterialBinding& binding);

/// True when the material has no colour layer, or none but its base layer.
bool agHasOnlyBaseColour(const AgMaterialBinding& binding);
