#pragma once

#include "support/renderer/render_stage.h"

namespace test {

/// Fills a stage with a scene like the game's: a sky, a sun, a lamp and fog over a bump-mapped ground, 50 rigid
/// models of five materials and 8 skinned ones that bend. Returns the instances, the ground first.
std::vector<AgModel*> BuildShowcase(RenderStage& stage);

}  // namespace test
