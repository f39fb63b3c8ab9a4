#pragma once

#include <optional>

#include "platform/gfx/render_state.h"

namespace gfx::gl {

/// OpenGL's rasteriser and output switches. Each setter calls OpenGL only for a change.
class OutputState {
public:
    /// Also sets what never changes.
    OutputState();

    void SetViewport(const Viewport& viewport);
    void SetScissor(const ScissorState& scissor);
    void SetCull(Cull cull);
    void SetDepth(const DepthState& depth);
    void SetStencil(const StencilState& stencil);
    void SetBlend(const BlendState& blend);

private:
    std::optional<Viewport> viewport_;
    std::optional<ScissorState> scissor_;
    std::optional<Cull> cull_;
    std::optional<DepthState> depth_;
    std::optional<StencilState> stencil_;
    std::optional<BlendState> blend_;
};

}  // namespace gfx::gl
