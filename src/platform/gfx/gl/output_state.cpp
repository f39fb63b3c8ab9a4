#include "platform/gfx/gl/output_state.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace gfx::gl {
namespace {

/// Remembers `wanted`, and tells whether it is new.
template <typename T>
bool Changes(std::optional<T>& current, const T& wanted) {
    if (current == wanted) return false;
    current = wanted;
    return true;
}

void Switch(GLenum feature, bool on) {
    (on ? glEnable : glDisable)(feature);
}

/// The entry for an enumerator that counts from 1.
template <typename Enum, std::size_t Count>
GLenum Lookup(const GLenum (&table)[Count], Enum value) {
    return table[std::min(static_cast<std::size_t>(value) - 1, Count - 1)];
}

GLenum ToGl(Compare compare) {
    return Lookup({GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS}, compare);
}

GLenum ToGl(StencilOp op) {
    return Lookup({GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP}, op);
}

GLenum ToGl(BlendFactor factor) {
    return Lookup({GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                   GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR},
                  factor);
}

}  // namespace

OutputState::OutputState() {
    glDisable(GL_DITHER);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    // The picture is upside down to OpenGL, so its front faces are those that we see wound clockwise.
    glFrontFace(GL_CCW);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void OutputState::SetViewport(const Viewport& viewport) {
    if (!Changes(viewport_, viewport)) return;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDepthRange(viewport.minZ, viewport.maxZ);
}

void OutputState::SetScissor(const ScissorState& scissor) {
    if (!Changes(scissor_, scissor.enabled ? scissor : ScissorState())) return;
    const Rect& rect = scissor.rect;
    Switch(GL_SCISSOR_TEST, scissor.enabled);
    glScissor(rect.left, rect.top, std::max(0, rect.right - rect.left), std::max(0, rect.bottom - rect.top));
}

void OutputState::SetCull(Cull cull) {
    if (!Changes(cull_, cull)) return;
    Switch(GL_CULL_FACE, cull != Cull::None);
    glCullFace(cull == Cull::Clockwise ? GL_FRONT : GL_BACK);
}

void OutputState::SetDepth(const DepthState& depth) {
    if (!Changes(depth_, depth)) return;
    Switch(GL_DEPTH_TEST, depth.test);
    glDepthMask(depth.write);
    glDepthFunc(ToGl(depth.compare));
}

void OutputState::SetStencil(const StencilState& stencil) {
    if (!Changes(stencil_, stencil)) return;
    Switch(GL_STENCIL_TEST, stencil.enabled);
    glStencilFunc(ToGl(stencil.compare), static_cast<GLint>(stencil.reference & 0xFF), stencil.readMask);
    glStencilOp(ToGl(stencil.fail), ToGl(stencil.depthFail), ToGl(stencil.pass));
    glStencilMask(stencil.writeMask);
}

void OutputState::SetBlend(const BlendState& blend) {
    if (!Changes(blend_, blend.enabled ? blend : BlendState())) return;
    Switch(GL_BLEND, blend.enabled);
    glBlendFunc(ToGl(blend.source), ToGl(blend.destination));
    glBlendEquation(blend.op == BlendOp::Min ? GL_MIN : GL_FUNC_ADD);
}

}  // namespace gfx::gl
