#pragma once

#include "platform/gfx/gl/pipeline_key.h"
#include "platform/gfx/gl/program_text.h"

namespace gfx::gl {

ProgramText JoinSource(const ProgramSource& source);

/// The complete shaders for `key`. `program` is the half that the key names, or null for the fixed one.
std::string GenerateVertexShader(const PipelineKey& key, const ProgramText* program);
std::string GeneratePixelShader(const PipelineKey& key, const ProgramText* program);

/// The uniform through which a stage's texture is sampled.
std::string SamplerName(int stage);

}  // namespace gfx::gl
