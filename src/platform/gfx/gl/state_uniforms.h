#pragma once

#include "platform/gfx/gl/linked_program.h"
#include "platform/gfx/gl/pipeline_key.h"

namespace gfx::gl {

/// Gives the program in use those values of the state that it reads, in the form its shader files expect.
void SetStateUniforms(DeviceUniforms& uniforms, const PipelineKey& key, const RenderState& state,
                      const Viewport& viewport);

}  // namespace gfx::gl
