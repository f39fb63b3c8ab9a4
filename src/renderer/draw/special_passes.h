#pragma once

#include "renderer/draw/draw_context.h"
#include "renderer/draw/special_pass.h"
#include "renderer/draw/transform_constants.h"

/// Draws the part once with the pass that the descriptor asks for. The clip matrix and the palette must be uploaded.
/// The two shadow-map passes leave their pixel program bound.
void agDrawSpecialPass(const AgDrawContext& context, const AgTransformConstants& transforms,
                       const SpecialPassDescriptor& descriptor);
