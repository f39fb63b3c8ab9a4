#pragma once

#include <cstdint>

#include "platform/gfx/program.h"

namespace gfx {

class EffectParameters;

namespace gl {

/// One half of a program as GLSL. It is compiled anew for each other half that it is paired with.
struct ProgramText {
    std::string text;
    std::uint64_t id = 0;  ///< A hash of the text, so that a program made again finds its pairings still linked.
};

}  // namespace gl

class VertexProgram : public gl::ProgramText {};

class PixelProgram : public gl::ProgramText {
public:
    unsigned sampledStages = 0;                          ///< Bit n: it calls SampleN.
    std::shared_ptr<const EffectParameters> parameters;  ///< Of the effect that it is a technique of.
};

}  // namespace gfx
